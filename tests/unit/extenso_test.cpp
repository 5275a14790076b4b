// Amount in words.
#include "printing/Extenso.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace trevalto::printing {
namespace {

TEST(TExtenso, AmountsInWords) {
    struct Case {
        long double value;
        const char* words;
    };
    const Case cases[] = {
        {0.01L, "um centavo"},
        {0.5L, "cinquenta centavos"},
        {1, "um real"},
        {1.5L, "um real e cinquenta centavos"},
        {2, "dois reais"},
        {1000, "um mil reais"},
        {1001, "um mil e um reais"},
        {1100, "um mil e cem reais"},
        {1101, "um mil, cento e um reais"},
        {1234.56L, "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {1000000, "um milhão de reais"},
        {1000001, "um milhão e um reais"},
        {1234567.89L,
         "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta "
         "e nove centavos"},
        {2000000000, "dois bilhões de reais"},
        {2001000000, "dois bilhões e um milhão de reais"},
        {2000005000, "dois bilhões e cinco mil reais"},
        // Groups of three digits.
        {10, "dez reais"},
        {11, "onze reais"},
        {21, "vinte e um reais"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {110, "cento e dez reais"},
        {111, "cento e onze reais"},
        {120, "cento e vinte reais"},
        {3, "três reais"},
        {14, "quatorze reais"},
        {19, "dezenove reais"},
        {999, "novecentos e noventa e nove reais"},
        // The unit word follows the whole amount, cents included.
        {1.99L, "um real e noventa e nove centavos"},
        {0.99L, "noventa e nove centavos"},
        // Millions and billions: " de" only without thousands and units.
        {3000000, "três milhões de reais"},
        {1000100, "um milhão e cem reais"},
        {1200000, "um milhão e duzentos mil reais"},
        {1250000, "um milhão, duzentos e cinquenta mil reais"},
        {1000000.5L, "um milhão de reais e cinquenta centavos"},
        {1001000000, "um bilhão e um milhão de reais"},
        {1150000000, "um bilhão, cento e cinquenta milhões de reais"},
        {1200000001, "um bilhão, duzentos milhões e um reais"},
        {2000000100, "dois bilhões e cem reais"},
        {2000000150, "dois bilhões, cento e cinquenta reais"},
        {1000000000, "um bilhão de reais"},
        {999999999999.99L,
         "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
         "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
        // Rounded to two decimals (a tie away from zero).
        {0.125L, "treze centavos"},
        {12.344L, "doze reais e trinta e quatro centavos"},
        // Zero and 10^12 or more give the empty text.
        {0, ""},
        {1e12L, ""},
        {5e13L, ""},
    };
    for (const Case& c : cases) {
        TExtenso extenso;
        extenso.SetValue(c.value);
        EXPECT_EQ(extenso.Text(), QString::fromUtf8(c.words)) << static_cast<double>(c.value);
        EXPECT_EQ(extenso.Value(), c.value);
    }
}

TEST(TExtenso, NegativeAmountIsAnError) {
    for (long double value : {-0.01L, -5.0L, -1234567.89L, -500000000000.0L}) {
        TExtenso extenso;
        EXPECT_THROW(extenso.SetValue(value), std::domain_error) << static_cast<double>(value);
        EXPECT_EQ(extenso.Value(), 0);
        EXPECT_TRUE(extenso.Text().isEmpty());
    }
}

TEST(TExtenso, CurrencyWords) {
    TExtenso extenso;
    EXPECT_EQ(extenso.Currency(), (QStringList{"real", "reais", "centavo", "centavos"}));
    EXPECT_TRUE(extenso.Text().isEmpty());

    extenso.SetValue(2.01L);
    EXPECT_EQ(extenso.Text(), QStringLiteral("dois reais e um centavo"));

    // Setting the currency recomputes the text at once; two words replace only the unit words.
    extenso.SetCurrency({"dólar", "dólares"});
    EXPECT_EQ(extenso.Currency(), (QStringList{"dólar", "dólares", "centavo", "centavos"}));
    EXPECT_EQ(extenso.Text(), QStringLiteral("dois dólares e um centavo"));

    // More than four words: the rest are ignored.
    extenso.SetCurrency({"euro", "euros", "cêntimo", "cêntimos", "sobra"});
    EXPECT_EQ(extenso.Currency().size(), 4);
    EXPECT_EQ(extenso.Text(), QStringLiteral("dois euros e um cêntimo"));

    extenso.SetValue(1.02L);
    EXPECT_EQ(extenso.Text(), QStringLiteral("um euro e dois cêntimos"));
    EXPECT_EQ(extenso.GetExtenso(3), QStringLiteral("três euros"));
    EXPECT_EQ(TExtenso::GetExtensoFmt(1.01L, "kg", "kgs", "g", "gs"),
              QStringLiteral("um kg e um g"));
}

}  // namespace
}  // namespace trevalto::printing
