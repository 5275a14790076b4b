/*
 * Checks the integration protocol helpers against fixed tables. The tables cover how an operation
 * code maps to an HTTP method, log name and payload name, how status codes fall into outcome
 * classes, and the rewrite and shape check applied to response text. They also cover the fixed
 * error and head documents, service address joining, and how a dataset row becomes a JSON object.
 * Table-driven cases run under SCOPED_TRACE so a failure names its input. Kinds or values with no
 * JSON form are expected to throw ConversionError.
 */
#include <gtest/gtest.h>

#include "integration/Exchange.h"
#include "integration/Protocol.h"
#include "integration/RowJson.h"

using namespace trevalto::integration;

// Only the first character counts, and it must be an upper-case I, U or D to get a method. G gets
// its own log name but no method. Every other code, the empty one included, falls back to the
// PATCH log name with the update payload.
TEST(IntegrationProtocol, OperationLetterGivesMethodLogNameAndPayloadText) {
    struct Case {
        const char* code;
        const char* method;
        const char* logName;
        const char* payload;
    };
    const Case cases[] = {
        {"I", "POST", "INCLUSÃO", "insert"},
        {"U", "PUT", "ALTERAÇÃO", "update"},
        {"D", "DELETE", "EXCLUSÃO", "delete"},
        {"G", "", "CONSULTA", "update"},
        {"P", "", "PATCH", "update"},
        {"X", "", "PATCH", "update"},
        {"Delete", "DELETE", "EXCLUSÃO", "delete"},  // only the first letter counts
        {"i", "", "PATCH", "update"},                // letter case matters
        {"", "", "PATCH", "update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const OperationInfo info = operationInfo(c.code);
        EXPECT_EQ(info.httpMethod, c.method);
        EXPECT_EQ(info.logName, c.logName);
        EXPECT_EQ(info.payloadName, c.payload);
        // The free function is checked against the struct's payloadName, so both ways of getting
        // the payload name must give the same answer for every code.
        EXPECT_EQ(RetornaOperacao(c.code), c.payload);
    }
}

// The rows sit on range edges: 200 and 299 are done, 300 and 414 are client pending, and 500 and
// 511 are server pending. 199, 415, 499, 512, -1 and 0 fall to unknown. Only the refused code gets
// "Não Houve Integração", and every other failure keeps pending true with the pendências message.
TEST(IntegrationProtocol, StatusCodesAreClassifiedAtTheTableBoundaries) {
    const std::string done = "Integração Concluida", client = "Integração Pendente (Cliente)",
                      server = "Integração Pendente (Servidor)",
                      refused = "Conexão Recusada (Servidor não está online)",
                      unknown = "ERRO DESCONHECIDO";
    const std::string ok = "Integração OK", pend = "Integração com pendências",
                      none = "Não Houve Integração";
    struct Case {
        int status;
        std::string situacao, ultima;
        bool pending;
    };
    const Case cases[] = {
        {199, unknown, pend, true},   {200, done, ok, false},       {299, done, ok, false},
        {300, client, pend, true},    {403, client, pend, true},    {404, client, pend, true},
        {414, client, pend, true},    {415, unknown, pend, true},   {499, unknown, pend, true},
        {500, server, pend, true},    {511, server, pend, true},    {512, unknown, pend, true},
        {10061, refused, none, true}, {10060, unknown, pend, true}, {-1, unknown, pend, true},
        {0, unknown, pend, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const Outcome o = classifyStatus(c.status);
        EXPECT_EQ(o.situacao, c.situacao);
        EXPECT_EQ(o.ultimaMensagem, c.ultima);
        EXPECT_EQ(o.pending, c.pending);
    }
    // The named constants are checked by outcome only, so these lines hold whatever numbers the
    // constants have; the timed-out constant must not be classified as a refusal.
    EXPECT_EQ(classifyStatus(kStatusTimedOut).situacao, unknown);
    EXPECT_EQ(classifyStatus(kStatusConnectionRefused).situacao, refused);
}

// Only the first exact, quoted, lower-case "mensagem" key is renamed. A second occurrence, a
// capitalised key and the bare word without quotes are left as they are, and empty input stays
// empty.
TEST(IntegrationProtocol, MensagemIsRenamedOnceAndOnlyWithItsQuotes) {
    EXPECT_EQ(replaceMensagem(R"({"status":"OK","mensagem":"x"})"),
              R"({"status":"OK","message":"x"})");
    EXPECT_EQ(replaceMensagem(R"({"mensagem":"a","mensagem":"b"})"),
              R"({"message":"a","mensagem":"b"})");
    EXPECT_EQ(replaceMensagem(R"({"Mensagem":"a"})"), R"({"Mensagem":"a"})");
    EXPECT_EQ(replaceMensagem("mensagem sem aspas"), "mensagem sem aspas");
    EXPECT_EQ(replaceMensagem(""), "");
}

// Both words, status and message, must appear with this exact letter case, but their position and
// the JSON structure around them are not checked.
TEST(IntegrationProtocol, ShapeTestIsAPlainSubstringSearch) {
    EXPECT_TRUE(hasExpectedShape(R"({"status":"OK","message":"x"})"));
    EXPECT_TRUE(hasExpectedShape("status message"));  // anywhere, not only as members
    EXPECT_FALSE(hasExpectedShape(R"({"status":"OK"})"));
    EXPECT_FALSE(hasExpectedShape(R"({"message":"x"})"));
    EXPECT_FALSE(hasExpectedShape(R"({"Status":"OK","message":"x"})"));
    EXPECT_FALSE(hasExpectedShape(""));
}

// errorCode "404" and status "Erro" always come first, whatever the message says.
TEST(IntegrationProtocol, ErrorDocumentHasFixedMembersInOrder) {
    EXPECT_EQ(RetornaJsonErro("URL API não informado."),
              R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    // The message is JSON-escaped, so the quotes and the newline come back as \" and \n inside the
    // member.
    EXPECT_EQ(RetornaJsonErro("a \"b\"\nc"),
              R"({"errorCode":"404","status":"Erro","message":"a \"b\"\nc"})");
}

// The identifier is parsed as a number. Leading zeros, a plus sign and surrounding spaces are
// dropped, and a fraction is kept only when it is nonzero (1234.0 gives 1234, -007.50 gives -7.5).
// Text that does not parse wholly as a number, such as "7a", "+-7", "inf" or the empty string,
// becomes 0. The members always come in the order documento, operacao, id_integracao.
TEST(IntegrationProtocol, HeadKeepsMemberOrderAndWritesTheIdentifierAsANumber) {
    struct Case {
        const char* id;
        const char* expected;
    };
    const Case cases[] = {
        {"1234", R"({"documento":"Produtos","operacao":"update","id_integracao":1234})"},
        {"12.5", R"({"documento":"Produtos","operacao":"update","id_integracao":12.5})"},
        {"-7", R"({"documento":"Produtos","operacao":"update","id_integracao":-7})"},
        // As the host may type them.
        {"007", R"({"documento":"Produtos","operacao":"update","id_integracao":7})"},
        {"+7", R"({"documento":"Produtos","operacao":"update","id_integracao":7})"},
        {" 0042 ", R"({"documento":"Produtos","operacao":"update","id_integracao":42})"},
        {"-007.50", R"({"documento":"Produtos","operacao":"update","id_integracao":-7.5})"},
        {"1234.0", R"({"documento":"Produtos","operacao":"update","id_integracao":1234})"},
        {"+-7", R"({"documento":"Produtos","operacao":"update","id_integracao":0})"},
        {"7a", R"({"documento":"Produtos","operacao":"update","id_integracao":0})"},
        {"inf", R"({"documento":"Produtos","operacao":"update","id_integracao":0})"},
        {"abc", R"({"documento":"Produtos","operacao":"update","id_integracao":0})"},
        {"", R"({"documento":"Produtos","operacao":"update","id_integracao":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(toJsonText(RetornaHeadJson("Produtos", "update", c.id)), c.expected);
    }
}

TEST(IntegrationProtocol, ServiceAddressHasExactlyOneSlash) {
    EXPECT_EQ(serviceAddress("http://h:1/api/", "produtos"), "http://h:1/api/produtos");
    // The base and the service name are joined with one slash whether or not the base already ends
    // in one.
    EXPECT_EQ(serviceAddress("http://h:1/api", "produtos"), "http://h:1/api/produtos");
    // Only one trailing slash is cut, as the stored address is read.
    EXPECT_EQ(serviceAddress("http://h:1/api//", "produtos"), "http://h:1/api//produtos");
}

TEST(IntegrationProtocol, CompactTextKeepsNonAsciiAsUtf8) {
    Json doc = Json::object();
    doc["nome"] = "Pão de Açúcar";
    doc["b"] = 1;
    doc["a"] = 2.5;
    EXPECT_EQ(toJsonText(doc), "{\"nome\":\"Pão de Açúcar\",\"b\":1,\"a\":2.5}");
}

// --- dataset row to JSON ----------------------------------------------------------------

namespace {
// Builds a column from name, kind and optional value; the member-order test relies on an omitted
// value producing the kind's null output.
Column col(std::string name, ColumnKind kind, ColumnValue v = {}) {
    return Column{std::move(name), kind, std::move(v)};
}
}  // namespace

// Each case is converted twice, once with its value and once with only the value cleared to
// std::monostate. Text kinds go null to "", integer and float kinds to 0, and Boolean to false.
// Decimal, Currency and the date and time kinds go to JSON null.
TEST(IntegrationRowJson, EachKindHasItsValueFormAndNullForm) {
    const CivilDateTime when{2024, 3, 9, 7, 5, 4};
    struct Case {
        Column column;
        const char* value;
        const char* null;
    };
    // Currency is a quoted string padded to two decimals and rounded at four (3.14159 gives
    // "3.1416"). Decimal and Float drop trailing zeros, and Timestamp keeps only the time of day.
    // Float and Boolean also accept text ("42", "f"), and an Int64 above 2^53 must come out
    // exactly.
    const Case cases[] = {
        {col("s", ColumnKind::String, std::string("Ração \"A\"")), R"("Ração \"A\"")", R"("")"},
        {col("s", ColumnKind::Memo, std::string("linha1\nlinha2")), R"("linha1\nlinha2")", R"("")"},
        {col("s", ColumnKind::Int8, std::int64_t(-8)), "-8", "0"},
        {col("s", ColumnKind::Int16, std::int64_t(300)), "300", "0"},
        {col("s", ColumnKind::Int32, std::int64_t(70000)), "70000", "0"},
        {col("s", ColumnKind::Int64, std::int64_t(9007199254740993)), "9007199254740993", "0"},
        {col("s", ColumnKind::Float, 1234.0), "1234", "0"},
        {col("s", ColumnKind::Float, 12.75), "12.75", "0"},
        {col("s", ColumnKind::Float, -0.5), "-0.5", "0"},
        {col("s", ColumnKind::Float, std::string("42")), "42", "0"},
        {col("s", ColumnKind::Single, double(1.1f)), "1.1", "0"},
        {col("s", ColumnKind::Decimal, std::string("10.50")), "10.5", "null"},
        {col("s", ColumnKind::Decimal, std::string("7.000")), "7", "null"},
        {col("s", ColumnKind::Currency, 12.5), R"("12.50")", "null"},
        {col("s", ColumnKind::Currency, 3.14159), R"("3.1416")", "null"},
        {col("s", ColumnKind::Currency, 2.0), R"("2.00")", "null"},
        {col("s", ColumnKind::Date, when), R"("2024-03-09")", "null"},
        {col("s", ColumnKind::Time, when), R"("07:05:04")", "null"},
        {col("s", ColumnKind::Timestamp, when), R"("07:05:04")", "null"},
        {col("s", ColumnKind::DateTime, when), R"("2024-03-09 07:05:04")", "null"},
        {col("s", ColumnKind::Boolean, true), "true", "false"},
        {col("s", ColumnKind::Boolean, std::string("f")), "false", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        // The value form is wrapped as the lone member "s", so it must be a complete JSON value on
        // its own.
        EXPECT_EQ(toJsonText(rowToJson({c.column})), std::string("{\"s\":") + c.value + "}");
        // Copying the column and clearing just the value keeps the name and kind, so this second
        // check exercises only the null branch.
        Column null = c.column;
        null.value = std::monostate{};
        EXPECT_EQ(toJsonText(rowToJson({null})), std::string("{\"s\":") + c.null + "}");
    }
}

// Member names are lower-cased and emitted in column order, not sorted; the two columns without
// values show the Float and Boolean null forms.
TEST(IntegrationRowJson, MembersFollowColumnOrderWithLowerCaseNames) {
    const Row row = {
        col("CODIGO_PRODUTO", ColumnKind::Float, 10.0),
        col("Nome", ColumnKind::String, std::string("Sal")),
        col("codigo_familia", ColumnKind::Float),
        col("ATIVO", ColumnKind::Boolean),
    };
    EXPECT_EQ(toJsonText(rowToJson(row)),
              R"({"codigo_produto":10,"nome":"Sal","codigo_familia":0,"ativo":false})");
}

// Each unsupported kind sits behind a valid String column, so the error must come from the second
// column and its message must quote that column's name; ADD_FAILURE records a case that converted
// instead of throwing.
TEST(IntegrationRowJson, KindsWithoutAJsonFormFailNamingTheColumn) {
    for (ColumnKind kind : {ColumnKind::FixedString, ColumnKind::UInt16, ColumnKind::UInt32,
                            ColumnKind::Extended, ColumnKind::Clob, ColumnKind::Blob}) {
        try {
            rowToJson({col("ok", ColumnKind::String, std::string("x")),
                       col("obs", kind, std::string("x"))});
            ADD_FAILURE() << "kind " << int(kind) << " converted";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), "Cannot find type for field \"obs\"");
        }
    }
}

// A value that does not match its kind is not coerced: trailing letters for an integer,
// non-numeric text for Float, and text instead of a CivilDateTime for Date all throw.
TEST(IntegrationRowJson, ValueThatDoesNotFitItsKindFails) {
    EXPECT_THROW(rowToJson({col("n", ColumnKind::Int32, std::string("12a"))}), ConversionError);
    EXPECT_THROW(rowToJson({col("n", ColumnKind::Float, std::string("x"))}), ConversionError);
    EXPECT_THROW(rowToJson({col("d", ColumnKind::Date, std::string("2024-01-01"))}),
                 ConversionError);
}
