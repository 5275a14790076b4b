<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ReportSetupDialog</name>
    <message>
        <source>Configuração da impressão</source>
        <translation>Print setup</translation>
    </message>
    <message>
        <source>Impressora:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Dispositivo:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Modelo:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>Matricial de 9 agulhas (ESC/P)</source>
        <translation>9-pin dot matrix (ESC/P)</translation>
    </message>
    <message>
        <source>Matricial de 24 agulhas (ESC/P2)</source>
        <translation>24-pin dot matrix (ESC/P2)</translation>
    </message>
    <message>
        <source>Cópias:</source>
        <translation>Copies:</translation>
    </message>
    <message>
        <source>Páginas</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>&amp;Todas</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>&amp;De</source>
        <translation>&amp;From</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Visualizar antes de imprimir</source>
        <translation>&amp;Preview before printing</translation>
    </message>
    <message>
        <source>Visualizar sobre a &amp;grade do formulário</source>
        <translation>Preview on the form&apos;s &amp;grid</translation>
    </message>
    <message>
        <source>Calibração do formulário</source>
        <translation>Form calibration</translation>
    </message>
    <message>
        <source>&amp;Linhas:</source>
        <translation>&amp;Lines:</translation>
    </message>
    <message>
        <source>Linhas inteiras; positivo desce o texto</source>
        <translation>Whole lines; positive moves the text down</translation>
    </message>
    <message>
        <source>C&amp;olunas:</source>
        <translation>C&amp;olumns:</translation>
    </message>
    <message>
        <source>Colunas inteiras; positivo leva o texto para a direita</source>
        <translation>Whole columns; positive moves the text right</translation>
    </message>
    <message>
        <source>Ajuste fino &amp;horizontal:</source>
        <translation>Fine &amp;horizontal offset:</translation>
    </message>
    <message>
        <source>/60 pol.</source>
        <translation>/60 in.</translation>
    </message>
    <message>
        <source>Ajuste fino v&amp;ertical:</source>
        <translation>Fine v&amp;ertical offset:</translation>
    </message>
    <message>
        <source>Página de &amp;alinhamento</source>
        <translation>&amp;Alignment page</translation>
    </message>
    <message>
        <source>/%1 pol.</source>
        <translation>/%1 in.</translation>
    </message>
    <message>
        <source>Calibração do formulário %1</source>
        <translation>Calibration of form %1</translation>
    </message>
    <message>
        <source>Formulário %1 na impressora %2</source>
        <translation>Form %1 on printer %2</translation>
    </message>
</context>
<context>
    <name>TF_Copiar_Materiais</name>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Código O&amp;rigem</source>
        <translation>O&amp;rigin Code</translation>
    </message>
    <message>
        <source>Código do item a copiar (F3 pesquisa)</source>
        <translation>Code of the item to copy (F3 searches)</translation>
    </message>
    <message>
        <source>Pesquisar o item de origem (F3)</source>
        <translation>Search the origin item (F3)</translation>
    </message>
    <message>
        <source>&amp;Novo Código</source>
        <translation>&amp;New Code</translation>
    </message>
    <message>
        <source>Código do novo item</source>
        <translation>Code of the new item</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Saves and inserts a new record</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Saves and closes the screen</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Changes the current record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints a checking report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_Familia</name>
    <message>
        <source>Famílias</source>
        <translation>Families</translation>
    </message>
</context>
<context>
    <name>TF_Familia_Detalhe</name>
    <message>
        <source>Detalhes Família</source>
        <translation>Family Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Imprimir Registro Inventário</source>
        <translation>Print Inventory Record</translation>
    </message>
    <message>
        <source>Informa Lote Validade na Compra</source>
        <translation>Enter Batch and Expiry on Purchase</translation>
    </message>
    <message>
        <source>Dados Básicos</source>
        <translation>Basic Data</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Pesquisa as identificações</source>
        <translation>Search the identifications</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Pesquisa os almoxarifados</source>
        <translation>Search the warehouses</translation>
    </message>
    <message>
        <source>Unidade Medida</source>
        <translation>Unit of Measure</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida</source>
        <translation>Search the units of measure</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Pesquisa as marcas</source>
        <translation>Search the brands</translation>
    </message>
    <message>
        <source>Tipo EFD</source>
        <translation>EFD Type</translation>
    </message>
    <message>
        <source>Pesquisa os tipos de item da EFD</source>
        <translation>Search the EFD item types</translation>
    </message>
    <message>
        <source>Lead Time</source>
        <translation>Lead Time</translation>
    </message>
    <message>
        <source>Forma Compra</source>
        <translation>Purchase Method</translation>
    </message>
    <message>
        <source>Processo de Compra</source>
        <translation>Purchase Process</translation>
    </message>
    <message>
        <source>Compra Direta</source>
        <translation>Direct Purchase</translation>
    </message>
    <message>
        <source>Ambos</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Use</translation>
    </message>
    <message>
        <source>Dados Básicos para Produto</source>
        <translation>Basic Data for Product</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Pesquisa as linhas de venda</source>
        <translation>Search the sales lines</translation>
    </message>
    <message>
        <source>Grupo ICMS</source>
        <translation>ICMS Group</translation>
    </message>
    <message>
        <source>Pesquisa os grupos de ICMS</source>
        <translation>Search the ICMS groups</translation>
    </message>
    <message>
        <source>Espécie Volume</source>
        <translation>Package Type</translation>
    </message>
    <message>
        <source>Ge&amp;ral</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>&amp;Informações Iniciais</source>
        <translation>&amp;Initial Information</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criterion</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Different</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Less</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Greater</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Less or Equal</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Greater or Equal</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Open parenthesis</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Close parenthesis</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
</context>
<context>
    <name>TF_Motivo_Bloqueio</name>
    <message>
        <source>Informe o motivo...</source>
        <translation>Enter the reason...</translation>
    </message>
    <message>
        <source>&amp;Motivo</source>
        <translation>&amp;Reason</translation>
    </message>
    <message>
        <source>Código do motivo (F3 pesquisa)</source>
        <translation>Reason code (F3 searches)</translation>
    </message>
    <message>
        <source>Pesquisar motivos (F3)</source>
        <translation>Search reasons (F3)</translation>
    </message>
</context>
<context>
    <name>TF_PendenciasIntegracao</name>
    <message>
        <source>Pendências de Integração</source>
        <translation>Pending Integration Failures</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;Recurso:</source>
        <translation>&amp;Resource:</translation>
    </message>
    <message>
        <source>Lista só as pendências deste recurso</source>
        <translation>Lists only the failures of this resource</translation>
    </message>
    <message>
        <source>Lista só as pendências registradas entre as duas datas</source>
        <translation>Lists only the failures logged between the two dates</translation>
    </message>
    <message>
        <source>&amp;Período de</source>
        <translation>&amp;Period from</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Lista as pendências que passam pelo filtro</source>
        <translation>Lists the failures that pass the filter</translation>
    </message>
    <message>
        <source>Pes&amp;quisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>JSON e&amp;nviado</source>
        <translation>JSON se&amp;nt</translation>
    </message>
    <message>
        <source>Resp&amp;osta da API</source>
        <translation>API repl&amp;y</translation>
    </message>
    <message>
        <source>Mostra o JSON enviado e a resposta da API da pendência selecionada</source>
        <translation>Shows the JSON sent and the API&apos;s reply of the selected failure</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Envia de novo os registros das pendências selecionadas, como estão agora</source>
        <translation>Sends the records of the selected failures again, as they are now</translation>
    </message>
    <message>
        <source>Reenviar &amp;selecionadas</source>
        <translation>Resend s&amp;elected</translation>
    </message>
    <message>
        <source>Envia de novo os registros de todas as pendências listadas</source>
        <translation>Sends the records of every listed failure again</translation>
    </message>
    <message>
        <source>Reenviar &amp;todas</source>
        <translation>Resend &amp;all</translation>
    </message>
    <message>
        <source>Lê de novo as pendências (F5)</source>
        <translation>Reads the failures again (F5)</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>Re&amp;fresh</translation>
    </message>
    <message>
        <source>Fecha a tela (Esc)</source>
        <translation>Closes the screen (Esc)</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;=</source>
        <translation>&lt;=</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;=</source>
        <translation>&gt;=</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;=</source>
        <translation>&lt;=</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;=</source>
        <translation>&gt;=</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_ProgressoIntegracao</name>
    <message>
        <source>Integração</source>
        <translation>Integration</translation>
    </message>
    <message>
        <source>Enviando para a API...</source>
        <translation>Sending to the API...</translation>
    </message>
    <message>
        <source>Tempo decorrido: 0:00</source>
        <translation>Time elapsed: 0:00</translation>
    </message>
    <message>
        <source>Interrompe o envio agora</source>
        <translation>Stops sending now</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Suprimentos</name>
    <message>
        <source>Cadastro de Suprimentos</source>
        <translation>Supplies Register</translation>
    </message>
    <message>
        <source>Materiais</source>
        <translation>Materials</translation>
    </message>
    <message>
        <source>Serviços</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>Cam&amp;po</source>
        <translation>&amp;Field</translation>
    </message>
    <message>
        <source>&amp;Operador</source>
        <translation>&amp;Operator</translation>
    </message>
    <message>
        <source>Con&amp;teúdo</source>
        <translation>Con&amp;tent</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Bloqueados</source>
        <translation>Blocked</translation>
    </message>
    <message>
        <source>Desbloqueados</source>
        <translation>Unblocked</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalhe</name>
    <message>
        <source>Detalhes Suprimento</source>
        <translation>Supply Item Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Pesquisa as famílias</source>
        <translation>Look up the families</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Pesquisa os grupos da família</source>
        <translation>Look up the family&apos;s groups</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Pesquisa as identificações</source>
        <translation>Look up the identifications</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Pesquisa as marcas</source>
        <translation>Look up the brands</translation>
    </message>
    <message>
        <source>Unidade Principal</source>
        <translation>Main Unit</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida</source>
        <translation>Look up the units of measure</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Use</translation>
    </message>
    <message>
        <source>Classificação Fiscal</source>
        <translation>Tax Classification</translation>
    </message>
    <message>
        <source>Pesquisa as classificações fiscais</source>
        <translation>Look up the tax classifications</translation>
    </message>
    <message>
        <source>Código NCM</source>
        <translation>NCM Code</translation>
    </message>
    <message>
        <source>Tipo Etiqueta</source>
        <translation>Label Type</translation>
    </message>
    <message>
        <source>Pesquisa os layouts de etiqueta</source>
        <translation>Look up the label layouts</translation>
    </message>
    <message>
        <source>Utiliza Controle de Lote de Validade</source>
        <translation>Uses Expiry Lot Control</translation>
    </message>
    <message>
        <source>Destaca IPI Base de Cálculo Imposto</source>
        <translation>Shows IPI in the Tax Base</translation>
    </message>
    <message>
        <source>Código Barra</source>
        <translation>Bar Code</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>GTIN-8</source>
        <translation>GTIN-8</translation>
    </message>
    <message>
        <source>GTIN-12</source>
        <translation>GTIN-12</translation>
    </message>
    <message>
        <source>GTIN-13</source>
        <translation>GTIN-13</translation>
    </message>
    <message>
        <source>GTIN-14</source>
        <translation>GTIN-14</translation>
    </message>
    <message>
        <source>Un&amp;idades Equivalentes</source>
        <translation>Equ&amp;ivalent Units</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>&amp;Observações</source>
        <translation>N&amp;otes</translation>
    </message>
    <message>
        <source>Estoque por Almoxarifado</source>
        <translation>Stock by Warehouse</translation>
    </message>
    <message>
        <source>Almoxarifados</source>
        <translation>Warehouses</translation>
    </message>
    <message>
        <source>Durabilidade EPI</source>
        <translation>PPE Durability</translation>
    </message>
    <message>
        <source>Validação Durabilidade</source>
        <translation>Durability Check</translation>
    </message>
    <message>
        <source>Tipo de Devolução</source>
        <translation>Return Type</translation>
    </message>
    <message>
        <source>Pesquisa os tipos de devolução</source>
        <translation>Look up the return types</translation>
    </message>
    <message>
        <source>Almoxarifado Padrão</source>
        <translation>Default Warehouse</translation>
    </message>
    <message>
        <source>Pesquisa os almoxarifados da empresa</source>
        <translation>Look up the company&apos;s warehouses</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Grupo ICMS</source>
        <translation>ICMS Group</translation>
    </message>
    <message>
        <source>Pesquisa os grupos de ICMS</source>
        <translation>Look up the ICMS groups</translation>
    </message>
    <message>
        <source>Informações</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Última Entrada</source>
        <translation>Last Receipt</translation>
    </message>
    <message>
        <source>Ultima Saída</source>
        <translation>Last Issue</translation>
    </message>
    <message>
        <source>Estoque Atual </source>
        <translation>Current Stock </translation>
    </message>
    <message>
        <source>Valor Última Compra</source>
        <translation>Last Purchase Value</translation>
    </message>
    <message>
        <source>Valor inicial a ser considerado quando ainda não se tem movimentação de compra registrada no sistema</source>
        <translation>Initial value used while no purchase has been recorded in the system yet</translation>
    </message>
    <message>
        <source>Lead Time</source>
        <translation>Lead Time</translation>
    </message>
    <message>
        <source>Lote Econômico</source>
        <translation>Economic Lot</translation>
    </message>
    <message>
        <source>Forma Compra </source>
        <translation>Purchase Method </translation>
    </message>
    <message>
        <source>Processo de Compra</source>
        <translation>Purchase Process</translation>
    </message>
    <message>
        <source>Compra Direta</source>
        <translation>Direct Purchase</translation>
    </message>
    <message>
        <source>Ambos</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Conversão de Unidades</source>
        <translation>Unit Conversions</translation>
    </message>
    <message>
        <source>Fornecedores</source>
        <translation>Suppliers</translation>
    </message>
    <message>
        <source>Razão Social Fabricante </source>
        <translation>Manufacturer&apos;s Name </translation>
    </message>
    <message>
        <source>CNPJ Fabricante</source>
        <translation>Manufacturer&apos;s CNPJ</translation>
    </message>
    <message>
        <source>País Origem </source>
        <translation>Country of Origin </translation>
    </message>
    <message>
        <source>Comprimento</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Composição Textil</source>
        <translation>Textile Composition</translation>
    </message>
    <message>
        <source>Normas para Conservação</source>
        <translation>Care Instructions</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Habilita para o Faturamento</source>
        <translation>Enable for Billing</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Pesquisa as linhas de venda</source>
        <translation>Look up the sales lines</translation>
    </message>
    <message>
        <source>Gerar Produto</source>
        <translation>Create Product</translation>
    </message>
    <message>
        <source>Grava o produto de faturamento do material</source>
        <translation>Saves the material&apos;s billing product</translation>
    </message>
    <message>
        <source>Papel Imune</source>
        <translation>Tax-Immune Paper</translation>
    </message>
    <message>
        <source>Número RECOPI</source>
        <translation>RECOPI Number</translation>
    </message>
    <message>
        <source>Combustível</source>
        <translation>Fuel</translation>
    </message>
    <message>
        <source>Código ANP</source>
        <translation>ANP Code</translation>
    </message>
    <message>
        <source>Descrição ANP</source>
        <translation>ANP Description</translation>
    </message>
    <message>
        <source>Percentual de Gás Natural p/ GLP</source>
        <translation>Natural Gas Share for LPG</translation>
    </message>
    <message>
        <source>EFD</source>
        <translation>EFD</translation>
    </message>
    <message>
        <source>Pesquisa os tipos de item do EFD</source>
        <translation>Look up the EFD item types</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Pesquisa os gêneros de item</source>
        <translation>Look up the item genres</translation>
    </message>
    <message>
        <source>Pesquisa as classificações de item da NF-e</source>
        <translation>Look up the NF-e item classifications</translation>
    </message>
    <message>
        <source>Código EX</source>
        <translation>EX Code</translation>
    </message>
    <message>
        <source>Código do Serviço</source>
        <translation>Service Code</translation>
    </message>
    <message>
        <source>Alíquota ICMS</source>
        <translation>ICMS Rate</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Pesquisar</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>Sea&amp;rch</translation>
    </message>
    <message>
        <source>Ge&amp;ral</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>&amp;Estoque</source>
        <translation>S&amp;tock</translation>
    </message>
    <message>
        <source>&amp;Compra</source>
        <translation>&amp;Purchase</translation>
    </message>
    <message>
        <source>E&amp;tiqueta</source>
        <translation>&amp;Label</translation>
    </message>
    <message>
        <source>O&amp;bservação</source>
        <translation>Not&amp;e</translation>
    </message>
    <message>
        <source>&amp;Faturamento</source>
        <translation>&amp;Billing</translation>
    </message>
    <message>
        <source>Fisca&amp;l</source>
        <translation>T&amp;ax</translation>
    </message>
    <message>
        <source>&amp;Histórico Alteração</source>
        <translation>&amp;Change History</translation>
    </message>
    <message>
        <source>Histórico &amp;de Bloqueio </source>
        <translation>Block &amp;History </translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheConversaoUnidade</name>
    <message>
        <source>Detalhes Conversão Unidade Medida</source>
        <translation>Unit of Measure Conversion Details</translation>
    </message>
    <message>
        <source>Unidade Compra</source>
        <translation>Purchase Unit</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida (F3)</source>
        <translation>Look up the units of measure (F3)</translation>
    </message>
    <message>
        <source>Fator Conversão</source>
        <translation>Conversion Factor</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheEnderecamento</name>
    <message>
        <source>Detalhes Endereçamento</source>
        <translation>Storage Address Details</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Pesquisa os almoxarifados (F3)</source>
        <translation>Searches the warehouses (F3)</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Storage Address</translation>
    </message>
    <message>
        <source>Pesquisa os endereços ativos do almoxarifado (F3)</source>
        <translation>Searches the warehouse&apos;s active storage addresses (F3)</translation>
    </message>
    <message>
        <source>Unidade Medida</source>
        <translation>Unit of Measure</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida (F3)</source>
        <translation>Searches the units of measure (F3)</translation>
    </message>
    <message>
        <source>Estoque Mínimo</source>
        <translation>Minimum Stock</translation>
    </message>
    <message>
        <source>Estoque Máximo</source>
        <translation>Maximum Stock</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Pesquisa as identificações (F3)</source>
        <translation>Searches the identifications (F3)</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheFornecimento</name>
    <message>
        <source>Detalhes Fornecimento</source>
        <translation>Supply Details</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Pesquisa os fornecedores (F3)</source>
        <translation>Searches the suppliers (F3)</translation>
    </message>
    <message>
        <source>Descrição Material </source>
        <translation>Material Description </translation>
    </message>
    <message>
        <source>Unidade Medida</source>
        <translation>Unit of Measure</translation>
    </message>
    <message>
        <source>Código do Fabricante</source>
        <translation>Manufacturer Code</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>SubCategoría</source>
        <translation>Subcategory</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>SubGrupo</source>
        <translation>Subgroup</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheObservacao</name>
    <message>
        <source>Material Detalhe Observação</source>
        <translation>Material Note Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheUnidadeEquivalente</name>
    <message>
        <source>Detalhes Unidade Equivalente</source>
        <translation>Equivalent Unit Details</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida (F3)</source>
        <translation>Look up the units of measure (F3)</translation>
    </message>
    <message>
        <source>Fator Conversão</source>
        <translation>Conversion Factor</translation>
    </message>
    <message>
        <source>Método</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Unidade Menor</source>
        <translation>Smaller Unit</translation>
    </message>
    <message>
        <source>Unidade Maior</source>
        <translation>Larger Unit</translation>
    </message>
    <message>
        <source>Proporção</source>
        <translation>Proportion</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>Filter5</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>trevalto::db::Database</name>
    <message>
        <source>A transação do banco de dados foi interrompida por um erro anterior e foi desfeita: nada do que ela fez foi gravado.</source>
        <translation>The database transaction was interrupted by an earlier error and was undone: nothing it did was saved.</translation>
    </message>
    <message>
        <source>A transação aberta no banco de dados foi interrompida por um erro anterior: nada pode ser gravado nela antes que seja desfeita.</source>
        <translation>The open database transaction was interrupted by an earlier error: nothing can be saved in it until it is undone.</translation>
    </message>
</context>
<context>
    <name>trevalto::db::DatabaseError</name>
    <message>
        <source>A conexão com o banco de dados foi perdida enquanto a gravação era confirmada: não é possível saber se ela foi gravada. Confira o registro depois que a conexão voltar.</source>
        <translation>The connection to the database was lost while the save was being confirmed: it cannot be known whether it was saved. Check the record once the connection is back.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida: o que estava sendo gravado não foi salvo. Tente de novo quando a conexão voltar.</source>
        <translation>The connection to the database was lost: what was being saved was not saved. Try again once the connection is back.</translation>
    </message>
</context>
<context>
    <name>trevalto::db::Query</name>
    <message>
        <source>O campo &quot;%1&quot; deve ser preenchido.</source>
        <translation>The field &quot;%1&quot; must be filled in.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: ele foi alterado ou excluído por outro usuário desde que foi lido. Feche a tela, abra-a de novo e refaça a alteração.</source>
        <translation>The record was not saved: another user changed or deleted it since it was read. Close the screen, open it again and redo the change.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: a alteração atingiria %1 registros em vez de um.</source>
        <translation>The record was not saved: the change would affect %1 records instead of one.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita apenas números, não &quot;%2&quot;.</source>
        <translation>The field &quot;%1&quot; takes numbers only, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: ele foi excluído por outro usuário desde que foi lido.</source>
        <translation>The record was not saved: another user deleted it since it was read.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: %1 o alterou em %2, depois que ele foi lido.</source>
        <translation>The record was not saved: %1 changed it on %2, after it was read.</translation>
    </message>
</context>
<context>
    <name>trevalto::families::TF_Familia</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Identificação. Por favor verifique!</source>
        <translation>Attention! The Identification is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Marca. Por favor verifique!</source>
        <translation>Attention! The Brand is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Unidade Medida. Por favor verifique!</source>
        <translation>Attention! The Unit of Measure is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar o Almoxarifado. Por favor verifique!</source>
        <translation>Attention! The Warehouse is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar o Tipo EFD. Por favor verifique!</source>
        <translation>Attention! The EFD Type is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Linha Por favor verifique!</source>
        <translation>Attention! The Line is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar o Grupo ICMS. Por favor verifique!</source>
        <translation>Attention! The ICMS Group is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Espécie Volume. Por favor verifique!</source>
        <translation>Attention! The Package Type is required. Please check!</translation>
    </message>
</context>
<context>
    <name>trevalto::families::TF_Familia_Detalhe</name>
    <message>
        <source>Almoxarifado não cadastrado ou inativo no Sistema!</source>
        <translation>Warehouse not registered or inactive in the System!</translation>
    </message>
    <message>
        <source>Tipo EFD não localizado!</source>
        <translation>EFD Type not found!</translation>
    </message>
    <message>
        <source>Grupo ICMS não localizado!</source>
        <translation>ICMS Group not found!</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::Direitos</name>
    <message>
        <source>Usuário sem permissão para incluir registros neste cadastro.</source>
        <translation>The user may not add records to this register.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros neste cadastro.</source>
        <translation>The user may not change records of this register.</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::ExportacaoLista</name>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV separado por ponto e vírgula (*.csv)</source>
        <translation>CSV separated by semicolons (*.csv)</translation>
    </message>
    <message>
        <source>Exportar a lista</source>
        <translation>Export the list</translation>
    </message>
    <message>
        <source>Exportando a lista para %1...</source>
        <translation>Exporting the list to %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Exportando a lista para %1...
%2 itens gravados</source>
        <translation>Exporting the list to %1...
%2 items written</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::GravacaoConcorrente</name>
    <message>
        <source>(vazio)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Este registro foi excluído por outro usuário depois que você o abriu. Nada foi gravado.</source>
        <translation>This record was deleted by another user after you opened it. Nothing was saved.</translation>
    </message>
    <message>
        <source>%1: você digitou %2; está gravado %3</source>
        <translation>%1: you typed %2; %3 is saved</translation>
    </message>
    <message>
        <source>O registro mostra agora os dados gravados. O que você tinha digitado, para digitar de novo o que ainda valer:

</source>
        <translation>The record now shows the saved data. What you had typed, so you can type again what still applies:

</translation>
    </message>
    <message>
        <source>Este registro está sendo alterado por outro usuário neste momento. Nada foi gravado: tente gravar de novo em instantes.</source>
        <translation>This record is being changed by another user right now. Nothing was saved: try saving again in a moment.</translation>
    </message>
    <message>
        <source>Este registro foi alterado por %1 em %2, depois que você o abriu. Nada do que você digitou foi gravado.

Deseja recarregar o registro com os dados gravados agora? O que você digitou será mostrado ao lado deles, para digitar de novo.

Não: continuar editando.</source>
        <translation>This record was changed by %1 on %2, after you opened it. Nothing you typed was saved.

Do you want to reload the record with the data saved now? What you typed will be shown beside them, so you can type it again.

No: go on editing.</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_DetailGrid2</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you want to delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Do you want to save the record?</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_EntryGrid2</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
    <message>
        <source>Restaurar layout padrão</source>
        <translation>Restore default layout</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_FiltroGlobal</name>
    <message>
        <source>%1 (decrescente)</source>
        <translation>%1 (descending)</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Different from</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Estilo válido : DD/MM/AAAA</source>
        <translation>Invalid date!
<byte value="xd"/>Valid style: DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>No field was selected!</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Initial Value</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Final Value</translation>
    </message>
    <message>
        <source>Erro no filtro!<byte value="xd"/>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.<byte value="xd"/></source>
        <translation>Filter error!<byte value="xd"/>Check the SELECTION CRITERION for errors.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_PesquisaGlobal</name>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_Relatorio_Default</name>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>trevalto::integration::Mensagens</name>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>A API %1 não respondeu a tempo.</source>
        <translation>The %1 API did not answer in time.</translation>
    </message>
    <message>
        <source>A API %1 recusou a conexão: o serviço não está no ar.</source>
        <translation>The %1 API refused the connection: the service is not running.</translation>
    </message>
    <message>
        <source>O endereço da API %1 não foi encontrado.</source>
        <translation>The address of the %1 API could not be found.</translation>
    </message>
    <message>
        <source>O certificado da API %1 foi recusado.</source>
        <translation>The certificate of the %1 API was refused.</translation>
    </message>
    <message>
        <source>A resposta da API %1 passou do limite de %2.</source>
        <translation>The reply of the %1 API exceeded the limit of %2.</translation>
    </message>
    <message>
        <source>O envio para a API %1 foi cancelado.</source>
        <translation>Sending to the %1 API was cancelled.</translation>
    </message>
    <message>
        <source>Falha na comunicação com a API %1: %2</source>
        <translation>Communication with the %1 API failed: %2</translation>
    </message>
    <message>
        <source>A API %1 foi chamada (%2: %3), mas o log da integração não pôde ser gravado: %4</source>
        <translation>The %1 API was called (%2: %3), but the integration log could not be written: %4</translation>
    </message>
    <message>
        <source>A API %1 foi chamada (%2), mas o log da integração não pôde ser gravado: %3</source>
        <translation>The %1 API was called (%2), but the integration log could not be written: %3</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o WebHooks </source>
        <translation>Error communicating with the WebHooks </translation>
    </message>
    <message>
        <source>O registro foi gravado. O envio para a API %1 ficou pendente e será feito depois (Pendências de Integração):
%2</source>
        <translation>The record was saved. Sending it to the %1 API is pending and will be done later (Pending Integration Failures):
%2</translation>
    </message>
</context>
<context>
    <name>trevalto::integration::TF_PendenciasIntegracao</name>
    <message>
        <source>Recurso</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Classe</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Reenvio</source>
        <translation>Resend</translation>
    </message>
    <message>
        <source>(todos)</source>
        <translation>(all)</translation>
    </message>
    <message>
        <source>Reenvio cancelado. %1</source>
        <translation>Resending cancelled. %1</translation>
    </message>
    <message>
        <source>Reenvio concluído. %1</source>
        <translation>Resending finished. %1</translation>
    </message>
    <message>
        <source>Nenhuma pendência</source>
        <translation>No pending failure</translation>
    </message>
    <message>
        <source>Pendências listadas: %1</source>
        <translation>Failures listed: %1</translation>
    </message>
</context>
<context>
    <name>trevalto::integration::TF_ProgressoIntegracao</name>
    <message>
        <source>Tempo decorrido: %1</source>
        <translation>Time elapsed: %1</translation>
    </message>
    <message>
        <source>Cancelando o envio para a API %1...</source>
        <translation>Cancelling the sending to the %1 API...</translation>
    </message>
    <message>
        <source>Integração</source>
        <translation>Integration</translation>
    </message>
    <message>
        <source>Reenviando pendências para a API %1...</source>
        <translation>Resending failures to the %1 API...</translation>
    </message>
    <message>
        <source>Enviando para a API %1...</source>
        <translation>Sending to the %1 API...</translation>
    </message>
    <message>
        <source>%1 de %2: %3</source>
        <translation>%1 of %2: %3</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Interrompe o envio agora</source>
        <translation>Stops sending now</translation>
    </message>
</context>
<context>
    <name>trevalto::integration::TextosPendencia</name>
    <message>
        <source>Cliente</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Servidor</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Conexão recusada</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>Desconhecida</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Enviada: pendências resolvidas</source>
        <translation>Sent: failures resolved</translation>
    </message>
    <message>
        <source>Falhou de novo</source>
        <translation>Failed again</translation>
    </message>
    <message>
        <source>Registro excluído: segue pendente</source>
        <translation>Record deleted: still pending</translation>
    </message>
    <message>
        <source>Não reenviável: segue pendente</source>
        <translation>Not resendable: still pending</translation>
    </message>
    <message>
        <source>Recurso inativo: segue pendente</source>
        <translation>Resource inactive: still pending</translation>
    </message>
    <message>
        <source>Resolvidas: %1 · Falharam de novo: %2 · Registros excluídos: %3 · Ignoradas: %4</source>
        <translation>Resolved: %1 · Failed again: %2 · Records deleted: %3 · Skipped: %4</translation>
    </message>
    <message>
        <source>O registro foi enviado como está agora, e todas as pendências dele nesta operação foram resolvidas.</source>
        <translation>The record was sent as it is now, and all its pending failures of this operation are resolved.</translation>
    </message>
    <message>
        <source>O envio falhou de novo; a nova falha é a pendência agora.</source>
        <translation>Sending failed again; the new failure is the pending one now.</translation>
    </message>
    <message>
        <source>O registro não existe mais: nada foi enviado e a pendência continua.</source>
        <translation>The record no longer exists: nothing was sent and the failure stays pending.</translation>
    </message>
    <message>
        <source>Este módulo não envia este recurso ou esta operação: a pendência continua.</source>
        <translation>This module does not send this resource or this operation: the failure stays pending.</translation>
    </message>
    <message>
        <source>O recurso não está mais ativo: nada foi enviado e a pendência continua.</source>
        <translation>The resource is no longer active: nothing was sent and the failure stays pending.</translation>
    </message>
    <message>
        <source>Enviada por outro reenvio</source>
        <translation>Sent by another replay</translation>
    </message>
    <message>
        <source>Outro reenvio (de outra tela ou de uma rotina agendada) enviou ou está enviando este registro: nada foi enviado daqui.</source>
        <translation>Another replay (from another screen or a scheduled job) sent or is sending this record: nothing was sent from here.</translation>
    </message>
    <message>
        <source>Resolvidas: %1 · Falharam de novo: %2 · Registros excluídos: %3 · Ignoradas: %4 · Enviadas por outro reenvio: %5</source>
        <translation>Resolved: %1 · Failed again: %2 · Records deleted: %3 · Skipped: %4 · Sent by another replay: %5</translation>
    </message>
    <message>
        <source>O servidor da integração não está online: a conexão foi recusada.</source>
        <translation>The integration server is not online: the connection was refused.</translation>
    </message>
    <message>
        <source>A API não disse o motivo (veja os detalhes).</source>
        <translation>The API gave no reason (see the details).</translation>
    </message>
</context>
<context>
    <name>trevalto::module::ServerClock</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>trevalto::module::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Nenhuma impressora disponível.</source>
        <translation>No printer available.</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
</context>
<context>
    <name>trevalto::printing::FormCatalogue</name>
    <message>
        <source>cabeçalho</source>
        <translation>header</translation>
    </message>
    <message>
        <source>parcelas</source>
        <translation>instalments</translation>
    </message>
    <message>
        <source>itens</source>
        <translation>items</translation>
    </message>
    <message>
        <source>totais</source>
        <translation>totals</translation>
    </message>
    <message>
        <source>transportadora</source>
        <translation>carrier</translation>
    </message>
</context>
<context>
    <name>trevalto::printing::NotePrintJob</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>trevalto::report::AlignmentPage</name>
    <message>
        <source>canto</source>
        <translation>corner</translation>
    </message>
    <message>
        <source>sem calibração</source>
        <translation>no calibration</translation>
    </message>
    <message>
        <source>%1 linhas, %2 colunas, %3/60 pol. horizontal, %4/%5 pol. vertical</source>
        <translation>%1 lines, %2 columns, %3/60 in. horizontal, %4/%5 in. vertical</translation>
    </message>
    <message>
        <source>O formulário %1 tem %2 linhas e %3 colunas: não há página de alinhamento.</source>
        <translation>Form %1 has %2 lines and %3 columns: there is no alignment page.</translation>
    </message>
    <message>
        <source>Página de alinhamento %1: %2 linhas, %3 colunas, %4 cpi, %5 linhas por polegada.</source>
        <translation>Alignment page %1: %2 lines, %3 columns, %4 cpi, %5 lines per inch.</translation>
    </message>
    <message>
        <source>Com a calibração de %1: %2.</source>
        <translation>With the calibration of %1: %2.</translation>
    </message>
    <message>
        <source>Fora da folha: %1.</source>
        <translation>Off the sheet: %1.</translation>
    </message>
    <message>
        <source>Sem calibração.</source>
        <translation>No calibration.</translation>
    </message>
</context>
<context>
    <name>trevalto::report::CalibrationSettings</name>
    <message>
        <source>%1: o valor &quot;%2&quot; de %3 da calibração %4 não é um número inteiro.</source>
        <translation>%1: the value &quot;%2&quot; of %3 of calibration %4 is not a whole number.</translation>
    </message>
    <message>
        <source>O formulário tem %1 linhas e %2 colunas: não há página a calibrar.</source>
        <translation>The form has %1 lines and %2 columns: there is no page to calibrate.</translation>
    </message>
    <message>
        <source>A calibração de %1 linhas passa da página: o formulário tem %2 linhas.</source>
        <translation>A calibration of %1 lines goes past the page: the form has %2 lines.</translation>
    </message>
    <message>
        <source>A calibração de %1 colunas passa da página: o formulário tem %2 colunas.</source>
        <translation>A calibration of %1 columns goes past the page: the form has %2 columns.</translation>
    </message>
    <message>
        <source>O ajuste fino horizontal de %1/60 de polegada está fora do intervalo de -%2 a %2: use colunas inteiras para mais que isso.</source>
        <translation>The fine horizontal offset of %1/60 inch is outside the range -%2 to %2: use whole columns for more than that.</translation>
    </message>
    <message>
        <source>O ajuste fino vertical de %1/%2 de polegada é negativo: o papel só avança; use uma linha a menos e um ajuste fino para baixo.</source>
        <translation>The fine vertical offset of %1/%2 inch is negative: the paper only moves forward; use one line less and a fine offset down.</translation>
    </message>
    <message>
        <source>O ajuste fino vertical de %1/%2 de polegada está fora do intervalo de 0 a %3: use linhas inteiras para mais que isso.</source>
        <translation>The fine vertical offset of %1/%2 inch is outside the range 0 to %3: use whole lines for more than that.</translation>
    </message>
    <message>
        <source>O scan do formulário não tem imagem.</source>
        <translation>The form scan has no image.</translation>
    </message>
    <message>
        <source>A imagem &quot;%1&quot; do scan do formulário não pode ser lida.</source>
        <translation>The image &quot;%1&quot; of the form scan cannot be read.</translation>
    </message>
    <message>
        <source>Os pontos de referência do scan devem estar em linhas e colunas a partir de 1.</source>
        <translation>The reference points of the scan must be on lines and columns from 1.</translation>
    </message>
    <message>
        <source>Os dois pontos de referência do scan devem estar em linhas e colunas diferentes.</source>
        <translation>The two reference points of the scan must be on different lines and columns.</translation>
    </message>
    <message>
        <source>Os pontos de referência do scan estão invertidos em relação às linhas e colunas do formulário.</source>
        <translation>The reference points of the scan are reversed against the form&apos;s lines and columns.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a calibração em &quot;%1&quot;: verifique se o arquivo pode ser alterado por este usuário.</source>
        <translation>The calibration could not be written to &quot;%1&quot;: check that this user may change the file.</translation>
    </message>
    <message>
        <source>A calibração leva o texto da linha %1, coluna %2 da página %3 para cima do início da folha: corrija a calibração ou a posição do formulário na impressora.</source>
        <translation>The calibration takes the text of line %1, column %2 of page %3 above the top of the sheet: correct the calibration or the position of the form in the printer.</translation>
    </message>
    <message>
        <source>A calibração leva o texto da linha %1, coluna %2 da página %3 para o formulário seguinte: corrija a calibração ou a posição do formulário na impressora.</source>
        <translation>The calibration takes the text of line %1, column %2 of page %3 onto the next form: correct the calibration or the position of the form in the printer.</translation>
    </message>
    <message>
        <source>A calibração leva o texto da linha %1, coluna %2 da página %3 para antes da margem esquerda: corrija a calibração ou a posição do formulário na impressora.</source>
        <translation>The calibration takes the text of line %1, column %2 of page %3 past the left margin: correct the calibration or the position of the form in the printer.</translation>
    </message>
    <message>
        <source>A calibração da impressora %1 para o formulário %2 não pode ser usada: %3</source>
        <translation>The calibration of printer %1 for form %2 cannot be used: %3</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::CamposMaterial</name>
    <message>
        <source>ATENÇÃO: O grupo informado não está ativo !</source>
        <translation>WARNING: The group entered is not active!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout %1 is inactive! Please check it. </translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::ListaSubRegistro</name>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::MaterialRecord</name>
    <message>
        <source>ATENÇÃO: O grupo informado não está ativo !</source>
        <translation>WARNING: The group entered is not active!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Tipo de Devolução inexistente ou a empresa não tem permissão !</source>
        <translation>WARNING: The return type does not exist or the company may not use it!</translation>
    </message>
    <message>
        <source>É obrigatório informar o Almoxarifado Padrão!</source>
        <translation>The default warehouse is required!</translation>
    </message>
    <message>
        <source>O código de produto ANP deve ter 9 posições! Por favor, verifique!</source>
        <translation>The ANP product code must have 9 digits! Please check it.</translation>
    </message>
    <message>
        <source>O &quot;Peso Líquido/Peso Bruto&quot; do produto deve ser preenchido e maior que zero!</source>
        <translation>The product&apos;s &quot;Net Weight/Gross Weight&quot; must be filled in and greater than zero!</translation>
    </message>
    <message>
        <source>É necessário informar o campo Tipo na Aba EFD. Por favor, verifique!</source>
        <translation>The Type field on the EFD tab is required. Please check it.</translation>
    </message>
    <message>
        <source>Campo Código NCM não preenchido! É necessário informar a Classificação Fiscal na Aba Geral. Por favor, verifique!</source>
        <translation>The NCM code is empty! Enter the tax classification on the General tab. Please check it.</translation>
    </message>
    <message>
        <source>Para Materiais do Tipo EFD diferente de  07, 08, 09, 10 e 99, o preenchimento do Campo NCM é obrigatório! Por favor, informe a Classificação Fiscal na Aba Geral!</source>
        <translation>For materials whose EFD type is not  07, 08, 09, 10 or 99 the NCM field is required! Please enter the tax classification on the General tab.</translation>
    </message>
    <message>
        <source>O campo &quot;TIPO&quot; da aba EFD precisa ser informado, verifique !</source>
        <translation>The &quot;TYPE&quot; field of the EFD tab must be filled in, please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: O grupo %1 não está cadastrado na família %2! Por favor, verifique!</source>
        <translation>WARNING: Group %1 is not registered in family %2! Please check!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não é permitido gravar este Serviço! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>WARNING: This service cannot be saved! Its code %1 is outside the allowed range from %2 to %3. Check the Supplies Parameters.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não é permitido gravar este Suprimento! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>WARNING: This supply item cannot be saved! Its code %1 is outside the allowed range from %2 to %3. Check the Supplies Parameters.</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::ProdutoFaturamento</name>
    <message>
        <source>Preencha a &quot;Linha&quot; e o &quot;Grupo de ICMS&quot; </source>
        <translation>Fill in the &quot;Line&quot; and the &quot;ICMS Group&quot; </translation>
    </message>
    <message>
        <source>Produto gerado! </source>
        <translation>Product created! </translation>
    </message>
    <message>
        <source>Produto atualizado! </source>
        <translation>Product updated! </translation>
    </message>
    <message>
        <source>É obrigatório informar o campo &quot;Classificação Fiscal&quot; na aba &quot;Geral&quot;!</source>
        <translation>The &quot;Fiscal Classification&quot; field on the &quot;General&quot; tab is required!</translation>
    </message>
    <message>
        <source>Linha incorreta ou não cadastrada, verifique!</source>
        <translation>Line incorrect or not registered, please check!</translation>
    </message>
    <message>
        <source>Grupo ICMS incorreto ou não cadastrado, verifique!</source>
        <translation>ICMS group incorrect or not registered, please check!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::SubRegistrosCompraEstoque</name>
    <message>
        <source>Deseja excluir o(s) registro(s)?</source>
        <translation>Delete the record(s)?</translation>
    </message>
    <message>
        <source>Atenção! Este material já está cadastrado para este fornecedor! Por favor, verifique!</source>
        <translation>Attention! This material is already registered for this supplier! Please check!</translation>
    </message>
    <message>
        <source>Este item não pode ser excluido! </source>
        <translation>This item cannot be deleted! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Almoxarifado inexistente ou a empresa não tem permissão !</source>
        <translation>ATTENTION: Warehouse does not exist or the company has no permission!</translation>
    </message>
    <message>
        <source>Atenção! Este material já está cadastrado no almoxarifado %1! Por favor, verifique!</source>
        <translation>Attention! This material is already registered in warehouse %1! Please check!</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::SubRegistrosUnidades</name>
    <message>
        <source>Atenção! O Fator de Conversão tem que ser maior que zero</source>
        <translation>Attention! The Conversion Factor must be greater than zero</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_Copiar_Materiais</name>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Copiar %1</source>
        <translation>Copy %1</translation>
    </message>
    <message>
        <source>Código inválido: &quot;%1&quot;. Informe um número inteiro de %2 a %3.</source>
        <translation>Invalid code: &quot;%1&quot;. Enter a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>Material não cadastrado.</source>
        <translation>Material not registered.</translation>
    </message>
    <message>
        <source>Serviço não cadastrado.</source>
        <translation>Service not registered.</translation>
    </message>
    <message>
        <source>.:: Informação ::.</source>
        <translation>.:: Information ::.</translation>
    </message>
    <message>
        <source>Operação não realizada!</source>
        <translation>Operation not performed!</translation>
    </message>
    <message>
        <source>Cadastro de origem deve ser informado.</source>
        <translation>The origin record must be given.</translation>
    </message>
    <message>
        <source>.:: Adivertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Código digitado já existe.</source>
        <translation>The code typed already exists.</translation>
    </message>
    <message>
        <source>O código de origem informado não é %1 válido.</source>
        <translation>The origin code given is not a valid %1.</translation>
    </message>
    <message>
        <source>Problemas ao Copiar %1</source>
        <translation>Problems copying %1</translation>
    </message>
    <message>
        <source>Operação cancelada.</source>
        <translation>Operation cancelled.</translation>
    </message>
    <message>
        <source>Operação concluída com sucesso! </source>
        <translation>Operation completed successfully! </translation>
    </message>
    <message>
        <source>Novo Material cadastrado.</source>
        <translation>New Material registered.</translation>
    </message>
    <message>
        <source>Novo Serviço cadastrado.</source>
        <translation>New Service registered.</translation>
    </message>
    <message>
        <source>.:: Erro ::.</source>
        <translation>.:: Error ::.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não é permitido gravar este Suprimento! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>WARNING: This supply item cannot be saved! Its code %1 is outside the allowed range from %2 to %3. Check the Supplies Parameters.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não é permitido gravar este Serviço! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>WARNING: This service cannot be saved! Its code %1 is outside the allowed range from %2 to %3. Check the Supplies Parameters.</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_Motivo_Bloqueio</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Atenção! Motivo não localizado. Por favor verifique!</source>
        <translation>Attention! Reason not found. Please check!</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar o motivo. Por favor verifique!</source>
        <translation>Attention! The reason is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! O motivo %1 - %2 é de desbloqueio e não serve para bloquear. Por favor verifique!</source>
        <translation>Attention! Reason %1 - %2 is a release reason and cannot be used to block. Please check!</translation>
    </message>
    <message>
        <source>Atenção! O motivo %1 - %2 é de bloqueio e não serve para desbloquear. Por favor verifique!</source>
        <translation>Attention! Reason %1 - %2 is a block reason and cannot be used to release. Please check!</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_Suprimentos</name>
    <message>
        <source>É necessário configurar o sistema para ativar a utilização deste cadastro! Ative o parâmetro &quot;Ativa Cadastro Produto/Suprimento&quot; nas Configurações do Sistema!&quot; </source>
        <translation>The system must be configured to enable this register! Turn on the parameter &quot;Enable Product/Supply Register&quot; in the System Settings!&quot; </translation>
    </message>
    <message>
        <source>Conteúdo muito pequeno para pesquisa por Data. Por favor, verifique!</source>
        <translation>Content too short to search by Date. Please check!</translation>
    </message>
    <message>
        <source>&amp;Bloquear</source>
        <translation>&amp;Block</translation>
    </message>
    <message>
        <source>Des&amp;bloquear</source>
        <translation>Un&amp;block</translation>
    </message>
    <message>
        <source>Bloquear /Desbloquear Suprimentos</source>
        <translation>Block /Unblock Supplies</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>Cop&amp;y</translation>
    </message>
    <message>
        <source>Copiar Suprimentos</source>
        <translation>Copy Supplies</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Locate</translation>
    </message>
    <message>
        <source>Atualizar Tela</source>
        <translation>Refresh Screen</translation>
    </message>
    <message>
        <source>Alterar Foco</source>
        <translation>Change Focus</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>NCM</source>
        <translation>NCM</translation>
    </message>
    <message>
        <source>Depósito</source>
        <translation>Depot</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Created By</translation>
    </message>
    <message>
        <source>Data Alteração</source>
        <translation>Change Date</translation>
    </message>
    <message>
        <source>Usuário Alteração</source>
        <translation>Changed By</translation>
    </message>
    <message>
        <source>Código Material</source>
        <translation>Material Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Código Familia</source>
        <translation>Family Code</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Código Grupo</source>
        <translation>Group Code</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Unidade Medida</source>
        <translation>Unit of Measure</translation>
    </message>
    <message>
        <source>XYZ</source>
        <translation>XYZ</translation>
    </message>
    <message>
        <source>Classificacao Fiscal</source>
        <translation>Tax Classification</translation>
    </message>
    <message>
        <source>Código Serviço</source>
        <translation>Service Code</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>O conteúdo &quot;%1&quot; não é uma data válida para a pesquisa por %2. Por favor, verifique!</source>
        <translation>The content &quot;%1&quot; is not a valid date to search by %2. Please check!</translation>
    </message>
    <message>
        <source>O conteúdo &quot;%1&quot; não é um número válido para a pesquisa por %2. Por favor, verifique!</source>
        <translation>The content &quot;%1&quot; is not a valid number to search by %2. Please check!</translation>
    </message>
    <message>
        <source>Atenção: Não é permitido desbloquear este Material! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>Attention: This material cannot be unblocked! Its code %1 is outside the allowed range from %2 to %3. Check the Supplies Parameters.</translation>
    </message>
    <message>
        <source>Atenção: Não é permitido desbloquear este Serviço! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>Attention: This service cannot be unblocked! Its code %1 is outside the allowed range from %2 to %3. Check the Supplies Parameters.</translation>
    </message>
    <message>
        <source>Este item foi excluído por outro usuário depois que a lista foi lida. Nada foi gravado.</source>
        <translation>This item was deleted by another user after the list was read. Nothing was saved.</translation>
    </message>
    <message>
        <source>Este item foi alterado por %1 em %2, depois que a lista foi lida. Nada foi gravado: a lista mostra agora o item como está gravado.</source>
        <translation>This item was changed by %1 on %2, after the list was read. Nothing was saved: the list now shows the item as it is saved.</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>Expo&amp;rt</translation>
    </message>
    <message>
        <source>Exportar a lista para uma planilha (CSV ou XLSX)</source>
        <translation>Export the list to a spreadsheet (CSV or XLSX)</translation>
    </message>
    <message>
        <source>Serviço %1</source>
        <translation>Service %1</translation>
    </message>
    <message>
        <source>Material %1</source>
        <translation>Material %1</translation>
    </message>
    <message>
        <source>%1 gravado.</source>
        <translation>%1 saved.</translation>
    </message>
    <message>
        <source>%1 bloqueado.</source>
        <translation>%1 blocked.</translation>
    </message>
    <message>
        <source>%1 desbloqueado.</source>
        <translation>%1 unblocked.</translation>
    </message>
    <message>
        <source>%1 copiado de %2.</source>
        <translation>%1 copied from %2.</translation>
    </message>
    <message>
        <source>Nenhum item</source>
        <translation>No items</translation>
    </message>
    <message>
        <source>%1 de 1 item</source>
        <translation>%1 of 1 item</translation>
    </message>
    <message>
        <source>%1 de %2 itens</source>
        <translation>%1 of %2 items</translation>
    </message>
    <message>
        <source>%1 de cerca de %2 milhão de itens</source>
        <translation>%1 of about %2 million items</translation>
    </message>
    <message>
        <source>%1 de cerca de %2 milhões de itens</source>
        <translation>%1 of about %2 million items</translation>
    </message>
    <message>
        <source>%1 de cerca de %2 mil itens</source>
        <translation>%1 of about %2 thousand items</translation>
    </message>
    <message>
        <source>%1 de cerca de %2 itens</source>
        <translation>%1 of about %2 items</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_SuprimentosDetalhe</name>
    <message>
        <source>Unidade Medida</source>
        <translation>Unit of Measure</translation>
    </message>
    <message>
        <source>Fator Conversão</source>
        <translation>Conversion Factor</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation>Average Cost</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Storage Address</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Estoque Mínimo</source>
        <translation>Minimum Stock</translation>
    </message>
    <message>
        <source>Estoque Máximo</source>
        <translation>Maximum Stock</translation>
    </message>
    <message>
        <source>Unidade Compra</source>
        <translation>Purchase Unit</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Cod. Fabricante</source>
        <translation>Maker Code</translation>
    </message>
    <message>
        <source>Descrição Material Fornecedor</source>
        <translation>Supplier&apos;s Description</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Old Value</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Value</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Ação</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>É necessário ter uma unidade conversão marcada como default !</source>
        <translation>A conversion unit must be marked as the default!</translation>
    </message>
    <message>
        <source>Gerar Produto</source>
        <translation>Create Product</translation>
    </message>
    <message>
        <source>Atualizar Produto</source>
        <translation>Update Product</translation>
    </message>
    <message>
        <source>ATENÇÃO: Já existe um material cadastrado com este código!</source>
        <translation>WARNING: A material with this code already exists!</translation>
    </message>
    <message>
        <source>Informe uma data inicial e final.</source>
        <translation>Enter a start and an end date.</translation>
    </message>
    <message>
        <source>A data inicial não pode ser maior que a data final.</source>
        <translation>The start date cannot be after the end date.</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_SuprimentosDetalheConversaoUnidade</name>
    <message>
        <source>Já existe uma outra unidade conversão marcada como default !</source>
        <translation>Another conversion unit is already marked as the default!</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_SuprimentosDetalheEnderecamento</name>
    <message>
        <source>Endereçamento não cadastrado no Sistema!</source>
        <translation>Storage address not registered in the System!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Endereçamento %1, não está ativo no Sistema. Por favor verifique!</source>
        <translation>ATTENTION: Storage address %1 is not active in the System. Please check!</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TextosDoBanco</name>
    <message>
        <source>Bloqueado</source>
        <translation>Blocked</translation>
    </message>
    <message>
        <source>Desbloqueado</source>
        <translation>Unblocked</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>trevalto::table::Writer</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
</context>
<context>
    <name>trevalto::ui::DataSource</name>
    <message>
        <source>O campo &quot;%1&quot; aceita apenas números inteiros positivos, não &quot;%2&quot;.</source>
        <translation>The field &quot;%1&quot; takes positive whole numbers only, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita apenas números, não &quot;%2&quot;.</source>
        <translation>The field &quot;%1&quot; takes numbers only, not &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>trevalto::ui::Dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
</TS>
