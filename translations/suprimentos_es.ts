<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ReportSetupDialog</name>
    <message>
        <source>Configuração da impressão</source>
        <translation>Configuración de la impresión</translation>
    </message>
    <message>
        <source>Impressora:</source>
        <translation>Impresora:</translation>
    </message>
    <message>
        <source>Dispositivo:</source>
        <translation>Dispositivo:</translation>
    </message>
    <message>
        <source>Modelo:</source>
        <translation>Modelo:</translation>
    </message>
    <message>
        <source>Matricial de 9 agulhas (ESC/P)</source>
        <translation>Matricial de 9 agujas (ESC/P)</translation>
    </message>
    <message>
        <source>Matricial de 24 agulhas (ESC/P2)</source>
        <translation>Matricial de 24 agujas (ESC/P2)</translation>
    </message>
    <message>
        <source>Cópias:</source>
        <translation>Copias:</translation>
    </message>
    <message>
        <source>Páginas</source>
        <translation>Páginas</translation>
    </message>
    <message>
        <source>&amp;Todas</source>
        <translation>&amp;Todas</translation>
    </message>
    <message>
        <source>&amp;De</source>
        <translation>&amp;De</translation>
    </message>
    <message>
        <source>até</source>
        <translation>hasta</translation>
    </message>
    <message>
        <source>&amp;Visualizar antes de imprimir</source>
        <translation>&amp;Visualizar antes de imprimir</translation>
    </message>
    <message>
        <source>Visualizar sobre a &amp;grade do formulário</source>
        <translation>Vista previa sobre la &amp;cuadrícula del formulario</translation>
    </message>
    <message>
        <source>Calibração do formulário</source>
        <translation>Calibración del formulario</translation>
    </message>
    <message>
        <source>&amp;Linhas:</source>
        <translation>&amp;Líneas:</translation>
    </message>
    <message>
        <source>Linhas inteiras; positivo desce o texto</source>
        <translation>Líneas enteras; positivo baja el texto</translation>
    </message>
    <message>
        <source>C&amp;olunas:</source>
        <translation>C&amp;olumnas:</translation>
    </message>
    <message>
        <source>Colunas inteiras; positivo leva o texto para a direita</source>
        <translation>Columnas enteras; positivo lleva el texto a la derecha</translation>
    </message>
    <message>
        <source>Ajuste fino &amp;horizontal:</source>
        <translation>Ajuste fino &amp;horizontal:</translation>
    </message>
    <message>
        <source>/60 pol.</source>
        <translation>/60 pulg.</translation>
    </message>
    <message>
        <source>Ajuste fino v&amp;ertical:</source>
        <translation>Ajuste fino v&amp;ertical:</translation>
    </message>
    <message>
        <source>Página de &amp;alinhamento</source>
        <translation>Página de &amp;alineación</translation>
    </message>
    <message>
        <source>/%1 pol.</source>
        <translation>/%1 pulg.</translation>
    </message>
    <message>
        <source>Calibração do formulário %1</source>
        <translation>Calibración del formulario %1</translation>
    </message>
    <message>
        <source>Formulário %1 na impressora %2</source>
        <translation>Formulario %1 en la impresora %2</translation>
    </message>
</context>
<context>
    <name>TF_Copiar_Materiais</name>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Código O&amp;rigem</source>
        <translation>Código O&amp;rigen</translation>
    </message>
    <message>
        <source>Código do item a copiar (F3 pesquisa)</source>
        <translation>Código del ítem a copiar (F3 busca)</translation>
    </message>
    <message>
        <source>Pesquisar o item de origem (F3)</source>
        <translation>Buscar el ítem de origen (F3)</translation>
    </message>
    <message>
        <source>&amp;Novo Código</source>
        <translation>&amp;Nuevo Código</translation>
    </message>
    <message>
        <source>Código do novo item</source>
        <translation>Código del nuevo ítem</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Familia</name>
    <message>
        <source>Famílias</source>
        <translation>Familias</translation>
    </message>
</context>
<context>
    <name>TF_Familia_Detalhe</name>
    <message>
        <source>Detalhes Família</source>
        <translation>Detalles de la Familia</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Imprimir Registro Inventário</source>
        <translation>Imprimir Registro de Inventario</translation>
    </message>
    <message>
        <source>Informa Lote Validade na Compra</source>
        <translation>Informa Lote y Validez en la Compra</translation>
    </message>
    <message>
        <source>Dados Básicos</source>
        <translation>Datos Básicos</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <source>Pesquisa as identificações</source>
        <translation>Busca las identificaciones</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Pesquisa os almoxarifados</source>
        <translation>Busca los almacenes</translation>
    </message>
    <message>
        <source>Unidade Medida</source>
        <translation>Unidad de Medida</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida</source>
        <translation>Busca las unidades de medida</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Pesquisa as marcas</source>
        <translation>Busca las marcas</translation>
    </message>
    <message>
        <source>Tipo EFD</source>
        <translation>Tipo EFD</translation>
    </message>
    <message>
        <source>Pesquisa os tipos de item da EFD</source>
        <translation>Busca los tipos de ítem de la EFD</translation>
    </message>
    <message>
        <source>Lead Time</source>
        <translation>Plazo de Entrega</translation>
    </message>
    <message>
        <source>Forma Compra</source>
        <translation>Forma de Compra</translation>
    </message>
    <message>
        <source>Processo de Compra</source>
        <translation>Proceso de Compra</translation>
    </message>
    <message>
        <source>Compra Direta</source>
        <translation>Compra Directa</translation>
    </message>
    <message>
        <source>Ambos</source>
        <translation>Ambos</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Dados Básicos para Produto</source>
        <translation>Datos Básicos para Producto</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Pesquisa as linhas de venda</source>
        <translation>Busca las líneas de venta</translation>
    </message>
    <message>
        <source>Grupo ICMS</source>
        <translation>Grupo ICMS</translation>
    </message>
    <message>
        <source>Pesquisa os grupos de ICMS</source>
        <translation>Busca los grupos de ICMS</translation>
    </message>
    <message>
        <source>Espécie Volume</source>
        <translation>Especie de Volumen</translation>
    </message>
    <message>
        <source>Ge&amp;ral</source>
        <translation>Gene&amp;ral</translation>
    </message>
    <message>
        <source>&amp;Informações Iniciais</source>
        <translation>&amp;Información Inicial</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operadores</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Diferente</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Menor</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Menor o Igual</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Mayor o Igual</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Abre paréntesis</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Cierra paréntesis</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Ordenación</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agrega &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quita</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Ordenar por</translation>
    </message>
</context>
<context>
    <name>TF_Motivo_Bloqueio</name>
    <message>
        <source>Informe o motivo...</source>
        <translation>Informe el motivo...</translation>
    </message>
    <message>
        <source>&amp;Motivo</source>
        <translation>&amp;Motivo</translation>
    </message>
    <message>
        <source>Código do motivo (F3 pesquisa)</source>
        <translation>Código del motivo (F3 busca)</translation>
    </message>
    <message>
        <source>Pesquisar motivos (F3)</source>
        <translation>Buscar motivos (F3)</translation>
    </message>
</context>
<context>
    <name>TF_PendenciasIntegracao</name>
    <message>
        <source>Pendências de Integração</source>
        <translation>Pendencias de Integración</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;Recurso:</source>
        <translation>&amp;Recurso:</translation>
    </message>
    <message>
        <source>Lista só as pendências deste recurso</source>
        <translation>Lista solo las pendencias de este recurso</translation>
    </message>
    <message>
        <source>Lista só as pendências registradas entre as duas datas</source>
        <translation>Lista solo las pendencias registradas entre las dos fechas</translation>
    </message>
    <message>
        <source>&amp;Período de</source>
        <translation>&amp;Período del</translation>
    </message>
    <message>
        <source>até</source>
        <translation>al</translation>
    </message>
    <message>
        <source>Lista as pendências que passam pelo filtro</source>
        <translation>Lista las pendencias que pasan el filtro</translation>
    </message>
    <message>
        <source>Pes&amp;quisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>JSON e&amp;nviado</source>
        <translation>JSON e&amp;nviado</translation>
    </message>
    <message>
        <source>Resp&amp;osta da API</source>
        <translation>Resp&amp;uesta de la API</translation>
    </message>
    <message>
        <source>Mostra o JSON enviado e a resposta da API da pendência selecionada</source>
        <translation>Muestra el JSON enviado y la respuesta de la API de la pendencia seleccionada</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Envia de novo os registros das pendências selecionadas, como estão agora</source>
        <translation>Envía de nuevo los registros de las pendencias seleccionadas, tal como están ahora</translation>
    </message>
    <message>
        <source>Reenviar &amp;selecionadas</source>
        <translation>Reenviar &amp;seleccionadas</translation>
    </message>
    <message>
        <source>Envia de novo os registros de todas as pendências listadas</source>
        <translation>Envía de nuevo los registros de todas las pendencias listadas</translation>
    </message>
    <message>
        <source>Reenviar &amp;todas</source>
        <translation>Reenviar &amp;todas</translation>
    </message>
    <message>
        <source>Lê de novo as pendências (F5)</source>
        <translation>Lee de nuevo las pendencias (F5)</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>Fecha a tela (Esc)</source>
        <translation>Cierra la pantalla (Esc)</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Terminado</translation>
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
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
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
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>TF_ProgressoIntegracao</name>
    <message>
        <source>Integração</source>
        <translation>Integración</translation>
    </message>
    <message>
        <source>Enviando para a API...</source>
        <translation>Enviando a la API...</translation>
    </message>
    <message>
        <source>Tempo decorrido: 0:00</source>
        <translation>Tiempo transcurrido: 0:00</translation>
    </message>
    <message>
        <source>Interrompe o envio agora</source>
        <translation>Interrumpe el envío ahora</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TF_Suprimentos</name>
    <message>
        <source>Cadastro de Suprimentos</source>
        <translation>Registro de Suministros</translation>
    </message>
    <message>
        <source>Materiais</source>
        <translation>Materiales</translation>
    </message>
    <message>
        <source>Serviços</source>
        <translation>Servicios</translation>
    </message>
    <message>
        <source>Cam&amp;po</source>
        <translation>Cam&amp;po</translation>
    </message>
    <message>
        <source>&amp;Operador</source>
        <translation>&amp;Operador</translation>
    </message>
    <message>
        <source>Con&amp;teúdo</source>
        <translation>Con&amp;tenido</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Bloqueados</source>
        <translation>Bloqueados</translation>
    </message>
    <message>
        <source>Desbloqueados</source>
        <translation>Desbloqueados</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalhe</name>
    <message>
        <source>Detalhes Suprimento</source>
        <translation>Detalles del Suministro</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Pesquisa as famílias</source>
        <translation>Busca las familias</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Pesquisa os grupos da família</source>
        <translation>Busca los grupos de la familia</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <source>Pesquisa as identificações</source>
        <translation>Busca las identificaciones</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Pesquisa as marcas</source>
        <translation>Busca las marcas</translation>
    </message>
    <message>
        <source>Unidade Principal</source>
        <translation>Unidad Principal</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida</source>
        <translation>Busca las unidades de medida</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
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
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Classificação Fiscal</source>
        <translation>Clasificación Fiscal</translation>
    </message>
    <message>
        <source>Pesquisa as classificações fiscais</source>
        <translation>Busca las clasificaciones fiscales</translation>
    </message>
    <message>
        <source>Código NCM</source>
        <translation>Código NCM</translation>
    </message>
    <message>
        <source>Tipo Etiqueta</source>
        <translation>Tipo de Etiqueta</translation>
    </message>
    <message>
        <source>Pesquisa os layouts de etiqueta</source>
        <translation>Busca los diseños de etiqueta</translation>
    </message>
    <message>
        <source>Utiliza Controle de Lote de Validade</source>
        <translation>Utiliza Control de Lote de Vencimiento</translation>
    </message>
    <message>
        <source>Destaca IPI Base de Cálculo Imposto</source>
        <translation>Destaca IPI en la Base de Cálculo del Impuesto</translation>
    </message>
    <message>
        <source>Código Barra</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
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
        <translation>Un&amp;idades Equivalentes</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>&amp;Observações</source>
        <translation>&amp;Observaciones</translation>
    </message>
    <message>
        <source>Estoque por Almoxarifado</source>
        <translation>Existencias por Almacén</translation>
    </message>
    <message>
        <source>Almoxarifados</source>
        <translation>Almacenes</translation>
    </message>
    <message>
        <source>Durabilidade EPI</source>
        <translation>Durabilidad EPI</translation>
    </message>
    <message>
        <source>Validação Durabilidade</source>
        <translation>Validación de Durabilidad</translation>
    </message>
    <message>
        <source>Tipo de Devolução</source>
        <translation>Tipo de Devolución</translation>
    </message>
    <message>
        <source>Pesquisa os tipos de devolução</source>
        <translation>Busca los tipos de devolución</translation>
    </message>
    <message>
        <source>Almoxarifado Padrão</source>
        <translation>Almacén Predeterminado</translation>
    </message>
    <message>
        <source>Pesquisa os almoxarifados da empresa</source>
        <translation>Busca los almacenes de la empresa</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transferencia</translation>
    </message>
    <message>
        <source>Grupo ICMS</source>
        <translation>Grupo ICMS</translation>
    </message>
    <message>
        <source>Pesquisa os grupos de ICMS</source>
        <translation>Busca los grupos de ICMS</translation>
    </message>
    <message>
        <source>Informações</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Última Entrada</source>
        <translation>Última Entrada</translation>
    </message>
    <message>
        <source>Ultima Saída</source>
        <translation>Última Salida</translation>
    </message>
    <message>
        <source>Estoque Atual </source>
        <translation>Existencia Actual </translation>
    </message>
    <message>
        <source>Valor Última Compra</source>
        <translation>Valor de la Última Compra</translation>
    </message>
    <message>
        <source>Valor inicial a ser considerado quando ainda não se tem movimentação de compra registrada no sistema</source>
        <translation>Valor inicial a considerar mientras no haya movimiento de compra registrado en el sistema</translation>
    </message>
    <message>
        <source>Lead Time</source>
        <translation>Plazo de Entrega</translation>
    </message>
    <message>
        <source>Lote Econômico</source>
        <translation>Lote Económico</translation>
    </message>
    <message>
        <source>Forma Compra </source>
        <translation>Forma de Compra </translation>
    </message>
    <message>
        <source>Processo de Compra</source>
        <translation>Proceso de Compra</translation>
    </message>
    <message>
        <source>Compra Direta</source>
        <translation>Compra Directa</translation>
    </message>
    <message>
        <source>Ambos</source>
        <translation>Ambos</translation>
    </message>
    <message>
        <source>Conversão de Unidades</source>
        <translation>Conversión de Unidades</translation>
    </message>
    <message>
        <source>Fornecedores</source>
        <translation>Proveedores</translation>
    </message>
    <message>
        <source>Razão Social Fabricante </source>
        <translation>Razón Social del Fabricante </translation>
    </message>
    <message>
        <source>CNPJ Fabricante</source>
        <translation>CNPJ del Fabricante</translation>
    </message>
    <message>
        <source>País Origem </source>
        <translation>País de Origen </translation>
    </message>
    <message>
        <source>Comprimento</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Composição Textil</source>
        <translation>Composición Textil</translation>
    </message>
    <message>
        <source>Normas para Conservação</source>
        <translation>Normas de Conservación</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Habilita para o Faturamento</source>
        <translation>Habilita para la Facturación</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Pesquisa as linhas de venda</source>
        <translation>Busca las líneas de venta</translation>
    </message>
    <message>
        <source>Gerar Produto</source>
        <translation>Generar Producto</translation>
    </message>
    <message>
        <source>Grava o produto de faturamento do material</source>
        <translation>Graba el producto de facturación del material</translation>
    </message>
    <message>
        <source>Papel Imune</source>
        <translation>Papel Inmune</translation>
    </message>
    <message>
        <source>Número RECOPI</source>
        <translation>Número RECOPI</translation>
    </message>
    <message>
        <source>Combustível</source>
        <translation>Combustible</translation>
    </message>
    <message>
        <source>Código ANP</source>
        <translation>Código ANP</translation>
    </message>
    <message>
        <source>Descrição ANP</source>
        <translation>Descripción ANP</translation>
    </message>
    <message>
        <source>Percentual de Gás Natural p/ GLP</source>
        <translation>Porcentaje de Gas Natural p/ GLP</translation>
    </message>
    <message>
        <source>EFD</source>
        <translation>EFD</translation>
    </message>
    <message>
        <source>Pesquisa os tipos de item do EFD</source>
        <translation>Busca los tipos de ítem del EFD</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Pesquisa os gêneros de item</source>
        <translation>Busca los géneros de ítem</translation>
    </message>
    <message>
        <source>Pesquisa as classificações de item da NF-e</source>
        <translation>Busca las clasificaciones de ítem de la NF-e</translation>
    </message>
    <message>
        <source>Código EX</source>
        <translation>Código EX</translation>
    </message>
    <message>
        <source>Código do Serviço</source>
        <translation>Código del Servicio</translation>
    </message>
    <message>
        <source>Alíquota ICMS</source>
        <translation>Alícuota ICMS</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Pesquisar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Ge&amp;ral</source>
        <translation>Gene&amp;ral</translation>
    </message>
    <message>
        <source>&amp;Estoque</source>
        <translation>&amp;Existencias</translation>
    </message>
    <message>
        <source>&amp;Compra</source>
        <translation>&amp;Compra</translation>
    </message>
    <message>
        <source>E&amp;tiqueta</source>
        <translation>E&amp;tiqueta</translation>
    </message>
    <message>
        <source>O&amp;bservação</source>
        <translation>Obser&amp;vación</translation>
    </message>
    <message>
        <source>&amp;Faturamento</source>
        <translation>&amp;Facturación</translation>
    </message>
    <message>
        <source>Fisca&amp;l</source>
        <translation>Fisca&amp;l</translation>
    </message>
    <message>
        <source>&amp;Histórico Alteração</source>
        <translation>&amp;Historial de Cambios</translation>
    </message>
    <message>
        <source>Histórico &amp;de Bloqueio </source>
        <translation>Historial &amp;de Bloqueos </translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheConversaoUnidade</name>
    <message>
        <source>Detalhes Conversão Unidade Medida</source>
        <translation>Detalles Conversión Unidad de Medida</translation>
    </message>
    <message>
        <source>Unidade Compra</source>
        <translation>Unidad de Compra</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida (F3)</source>
        <translation>Busca las unidades de medida (F3)</translation>
    </message>
    <message>
        <source>Fator Conversão</source>
        <translation>Factor de Conversión</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Estándar</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheEnderecamento</name>
    <message>
        <source>Detalhes Endereçamento</source>
        <translation>Detalles de la Ubicación</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Pesquisa os almoxarifados (F3)</source>
        <translation>Busca los almacenes (F3)</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Pesquisa os endereços ativos do almoxarifado (F3)</source>
        <translation>Busca las ubicaciones activas del almacén (F3)</translation>
    </message>
    <message>
        <source>Unidade Medida</source>
        <translation>Unidad de Medida</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida (F3)</source>
        <translation>Busca las unidades de medida (F3)</translation>
    </message>
    <message>
        <source>Estoque Mínimo</source>
        <translation>Existencia Mínima</translation>
    </message>
    <message>
        <source>Estoque Máximo</source>
        <translation>Existencia Máxima</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <source>Pesquisa as identificações (F3)</source>
        <translation>Busca las identificaciones (F3)</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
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
        <translation>Detalles del Suministro</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Pesquisa os fornecedores (F3)</source>
        <translation>Busca los proveedores (F3)</translation>
    </message>
    <message>
        <source>Descrição Material </source>
        <translation>Descripción del Material </translation>
    </message>
    <message>
        <source>Unidade Medida</source>
        <translation>Unidad de Medida</translation>
    </message>
    <message>
        <source>Código do Fabricante</source>
        <translation>Código del Fabricante</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>SubCategoría</source>
        <translation>Subcategoría</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>SubGrupo</source>
        <translation>Subgrupo</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheObservacao</name>
    <message>
        <source>Material Detalhe Observação</source>
        <translation>Detalle Observación del Material</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_SuprimentosDetalheUnidadeEquivalente</name>
    <message>
        <source>Detalhes Unidade Equivalente</source>
        <translation>Detalles Unidad Equivalente</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Pesquisa as unidades de medida (F3)</source>
        <translation>Busca las unidades de medida (F3)</translation>
    </message>
    <message>
        <source>Fator Conversão</source>
        <translation>Factor de Conversión</translation>
    </message>
    <message>
        <source>Método</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>Unidade Menor</source>
        <translation>Unidad Menor</translation>
    </message>
    <message>
        <source>Unidade Maior</source>
        <translation>Unidad Mayor</translation>
    </message>
    <message>
        <source>Proporção</source>
        <translation>Proporción</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>Filter5</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>trevalto::db::Database</name>
    <message>
        <source>A transação do banco de dados foi interrompida por um erro anterior e foi desfeita: nada do que ela fez foi gravado.</source>
        <translation>La transacción de la base de datos fue interrumpida por un error anterior y se deshizo: nada de lo que hizo se grabó.</translation>
    </message>
    <message>
        <source>A transação aberta no banco de dados foi interrompida por um erro anterior: nada pode ser gravado nela antes que seja desfeita.</source>
        <translation>La transacción abierta en la base de datos fue interrumpida por un error anterior: no se puede grabar nada en ella antes de deshacerla.</translation>
    </message>
</context>
<context>
    <name>trevalto::db::DatabaseError</name>
    <message>
        <source>A conexão com o banco de dados foi perdida enquanto a gravação era confirmada: não é possível saber se ela foi gravada. Confira o registro depois que a conexão voltar.</source>
        <translation>Se perdió la conexión con la base de datos mientras se confirmaba la grabación: no es posible saber si se grabó. Verifique el registro cuando vuelva la conexión.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida: o que estava sendo gravado não foi salvo. Tente de novo quando a conexão voltar.</source>
        <translation>Se perdió la conexión con la base de datos: lo que se estaba grabando no se guardó. Intente de nuevo cuando vuelva la conexión.</translation>
    </message>
</context>
<context>
    <name>trevalto::db::Query</name>
    <message>
        <source>O campo &quot;%1&quot; deve ser preenchido.</source>
        <translation>El campo &quot;%1&quot; debe completarse.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: ele foi alterado ou excluído por outro usuário desde que foi lido. Feche a tela, abra-a de novo e refaça a alteração.</source>
        <translation>El registro no se grabó: otro usuario lo modificó o eliminó desde que fue leído. Cierre la pantalla, ábrala de nuevo y rehaga la modificación.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: a alteração atingiria %1 registros em vez de um.</source>
        <translation>El registro no se grabó: la modificación afectaría %1 registros en lugar de uno.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita apenas números, não &quot;%2&quot;.</source>
        <translation>El campo &quot;%1&quot; acepta solo números, no &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: ele foi excluído por outro usuário desde que foi lido.</source>
        <translation>El registro no fue grabado: otro usuario lo eliminó desde que fue leído.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: %1 o alterou em %2, depois que ele foi lido.</source>
        <translation>El registro no fue grabado: %1 lo modificó el %2, después de que fue leído.</translation>
    </message>
</context>
<context>
    <name>trevalto::families::TF_Familia</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Identificação. Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar la Identificación. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Marca. Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar la Marca. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Unidade Medida. Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar la Unidad de Medida. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar o Almoxarifado. Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar el Almacén. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar o Tipo EFD. Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar el Tipo EFD. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Linha Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar la Línea. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar o Grupo ICMS. Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar el Grupo ICMS. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! É Obrigatório informar a Espécie Volume. Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar la Especie de Volumen. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>trevalto::families::TF_Familia_Detalhe</name>
    <message>
        <source>Almoxarifado não cadastrado ou inativo no Sistema!</source>
        <translation>¡Almacén no registrado o inactivo en el Sistema!</translation>
    </message>
    <message>
        <source>Tipo EFD não localizado!</source>
        <translation>¡Tipo EFD no encontrado!</translation>
    </message>
    <message>
        <source>Grupo ICMS não localizado!</source>
        <translation>¡Grupo ICMS no encontrado!</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::Direitos</name>
    <message>
        <source>Usuário sem permissão para incluir registros neste cadastro.</source>
        <translation>Usuario sin permiso para incluir datos en este registro.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros neste cadastro.</source>
        <translation>Usuario sin permiso para modificar datos de este registro.</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::ExportacaoLista</name>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV separado por ponto e vírgula (*.csv)</source>
        <translation>CSV separado por punto y coma (*.csv)</translation>
    </message>
    <message>
        <source>Exportar a lista</source>
        <translation>Exportar la lista</translation>
    </message>
    <message>
        <source>Exportando a lista para %1...</source>
        <translation>Exportando la lista a %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Exportando a lista para %1...
%2 itens gravados</source>
        <translation>Exportando la lista a %1...
%2 ítems grabados</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::GravacaoConcorrente</name>
    <message>
        <source>(vazio)</source>
        <translation>(vacío)</translation>
    </message>
    <message>
        <source>Este registro foi excluído por outro usuário depois que você o abriu. Nada foi gravado.</source>
        <translation>Este registro fue eliminado por otro usuario después de que usted lo abrió. No se grabó nada.</translation>
    </message>
    <message>
        <source>%1: você digitou %2; está gravado %3</source>
        <translation>%1: usted digitó %2; está grabado %3</translation>
    </message>
    <message>
        <source>O registro mostra agora os dados gravados. O que você tinha digitado, para digitar de novo o que ainda valer:

</source>
        <translation>El registro muestra ahora los datos grabados. Lo que usted había digitado, para digitar de nuevo lo que todavía valga:

</translation>
    </message>
    <message>
        <source>Este registro está sendo alterado por outro usuário neste momento. Nada foi gravado: tente gravar de novo em instantes.</source>
        <translation>Este registro está siendo modificado por otro usuario en este momento. No se grabó nada: intente grabar de nuevo en unos instantes.</translation>
    </message>
    <message>
        <source>Este registro foi alterado por %1 em %2, depois que você o abriu. Nada do que você digitou foi gravado.

Deseja recarregar o registro com os dados gravados agora? O que você digitou será mostrado ao lado deles, para digitar de novo.

Não: continuar editando.</source>
        <translation>Este registro fue modificado por %1 el %2, después de que usted lo abrió. No se grabó nada de lo que usted digitó.

¿Desea recargar el registro con los datos grabados ahora? Lo que usted digitó se mostrará al lado de ellos, para digitarlo de nuevo.

No: seguir editando.</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_DetailGrid2</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_EntryGrid2</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
    <message>
        <source>Restaurar layout padrão</source>
        <translation>Restaurar diseño predeterminado</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_FiltroGlobal</name>
    <message>
        <source>%1 (decrescente)</source>
        <translation>%1 (descendente)</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Diferente de</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Estilo válido : DD/MM/AAAA</source>
        <translation>¡Fecha inválida!
<byte value="xd"/>Estilo válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>¡Ningún campo fue seleccionado!</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Valor Inicial</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Valor Final</translation>
    </message>
    <message>
        <source>Erro no filtro!<byte value="xd"/>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.<byte value="xd"/></source>
        <translation>¡Error en el filtro!<byte value="xd"/>Verifique si el CRITERIO DE SELECCIÓN no tiene errores.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_PesquisaGlobal</name>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_Relatorio_Default</name>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
</context>
<context>
    <name>trevalto::framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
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
        <translation>La API %1 no respondió a tiempo.</translation>
    </message>
    <message>
        <source>A API %1 recusou a conexão: o serviço não está no ar.</source>
        <translation>La API %1 rechazó la conexión: el servicio no está en línea.</translation>
    </message>
    <message>
        <source>O endereço da API %1 não foi encontrado.</source>
        <translation>No se encontró la dirección de la API %1.</translation>
    </message>
    <message>
        <source>O certificado da API %1 foi recusado.</source>
        <translation>Se rechazó el certificado de la API %1.</translation>
    </message>
    <message>
        <source>A resposta da API %1 passou do limite de %2.</source>
        <translation>La respuesta de la API %1 superó el límite de %2.</translation>
    </message>
    <message>
        <source>O envio para a API %1 foi cancelado.</source>
        <translation>El envío a la API %1 fue cancelado.</translation>
    </message>
    <message>
        <source>Falha na comunicação com a API %1: %2</source>
        <translation>Fallo en la comunicación con la API %1: %2</translation>
    </message>
    <message>
        <source>A API %1 foi chamada (%2: %3), mas o log da integração não pôde ser gravado: %4</source>
        <translation>Se llamó a la API %1 (%2: %3), pero no se pudo grabar el registro de la integración: %4</translation>
    </message>
    <message>
        <source>A API %1 foi chamada (%2), mas o log da integração não pôde ser gravado: %3</source>
        <translation>Se llamó a la API %1 (%2), pero no se pudo grabar el registro de la integración: %3</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o WebHooks </source>
        <translation>Error al comunicarse con WebHooks </translation>
    </message>
    <message>
        <source>O registro foi gravado. O envio para a API %1 ficou pendente e será feito depois (Pendências de Integração):
%2</source>
        <translation>El registro se grabó. El envío a la API %1 quedó pendiente y se hará después (Pendencias de Integración):
%2</translation>
    </message>
</context>
<context>
    <name>trevalto::integration::TF_PendenciasIntegracao</name>
    <message>
        <source>Recurso</source>
        <translation>Recurso</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Classe</source>
        <translation>Clase</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Reenvio</source>
        <translation>Reenvío</translation>
    </message>
    <message>
        <source>(todos)</source>
        <translation>(todos)</translation>
    </message>
    <message>
        <source>Reenvio cancelado. %1</source>
        <translation>Reenvío cancelado. %1</translation>
    </message>
    <message>
        <source>Reenvio concluído. %1</source>
        <translation>Reenvío concluido. %1</translation>
    </message>
    <message>
        <source>Nenhuma pendência</source>
        <translation>Ninguna pendencia</translation>
    </message>
    <message>
        <source>Pendências listadas: %1</source>
        <translation>Pendencias listadas: %1</translation>
    </message>
</context>
<context>
    <name>trevalto::integration::TF_ProgressoIntegracao</name>
    <message>
        <source>Tempo decorrido: %1</source>
        <translation>Tiempo transcurrido: %1</translation>
    </message>
    <message>
        <source>Cancelando o envio para a API %1...</source>
        <translation>Cancelando el envío a la API %1...</translation>
    </message>
    <message>
        <source>Integração</source>
        <translation>Integración</translation>
    </message>
    <message>
        <source>Reenviando pendências para a API %1...</source>
        <translation>Reenviando pendencias a la API %1...</translation>
    </message>
    <message>
        <source>Enviando para a API %1...</source>
        <translation>Enviando a la API %1...</translation>
    </message>
    <message>
        <source>%1 de %2: %3</source>
        <translation>%1 de %2: %3</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Interrompe o envio agora</source>
        <translation>Interrumpe el envío ahora</translation>
    </message>
</context>
<context>
    <name>trevalto::integration::TextosPendencia</name>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Servidor</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Conexão recusada</source>
        <translation>Conexión rechazada</translation>
    </message>
    <message>
        <source>Desconhecida</source>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source>Enviada: pendências resolvidas</source>
        <translation>Enviada: pendencias resueltas</translation>
    </message>
    <message>
        <source>Falhou de novo</source>
        <translation>Falló de nuevo</translation>
    </message>
    <message>
        <source>Registro excluído: segue pendente</source>
        <translation>Registro eliminado: sigue pendiente</translation>
    </message>
    <message>
        <source>Não reenviável: segue pendente</source>
        <translation>No reenviable: sigue pendiente</translation>
    </message>
    <message>
        <source>Recurso inativo: segue pendente</source>
        <translation>Recurso inactivo: sigue pendiente</translation>
    </message>
    <message>
        <source>Resolvidas: %1 · Falharam de novo: %2 · Registros excluídos: %3 · Ignoradas: %4</source>
        <translation>Resueltas: %1 · Fallaron de nuevo: %2 · Registros eliminados: %3 · Ignoradas: %4</translation>
    </message>
    <message>
        <source>O registro foi enviado como está agora, e todas as pendências dele nesta operação foram resolvidas.</source>
        <translation>El registro se envió tal como está ahora, y todas sus pendencias de esta operación se resolvieron.</translation>
    </message>
    <message>
        <source>O envio falhou de novo; a nova falha é a pendência agora.</source>
        <translation>El envío falló de nuevo; la nueva falla es la pendencia ahora.</translation>
    </message>
    <message>
        <source>O registro não existe mais: nada foi enviado e a pendência continua.</source>
        <translation>El registro ya no existe: no se envió nada y la pendencia sigue.</translation>
    </message>
    <message>
        <source>Este módulo não envia este recurso ou esta operação: a pendência continua.</source>
        <translation>Este módulo no envía este recurso ni esta operación: la pendencia sigue.</translation>
    </message>
    <message>
        <source>O recurso não está mais ativo: nada foi enviado e a pendência continua.</source>
        <translation>El recurso ya no está activo: no se envió nada y la pendencia sigue.</translation>
    </message>
    <message>
        <source>Enviada por outro reenvio</source>
        <translation>Enviada por otro reenvío</translation>
    </message>
    <message>
        <source>Outro reenvio (de outra tela ou de uma rotina agendada) enviou ou está enviando este registro: nada foi enviado daqui.</source>
        <translation>Otro reenvío (de otra pantalla o de una rutina programada) envió o está enviando este registro: no se envió nada desde aquí.</translation>
    </message>
    <message>
        <source>Resolvidas: %1 · Falharam de novo: %2 · Registros excluídos: %3 · Ignoradas: %4 · Enviadas por outro reenvio: %5</source>
        <translation>Resueltas: %1 · Fallaron de nuevo: %2 · Registros eliminados: %3 · Ignoradas: %4 · Enviadas por otro reenvío: %5</translation>
    </message>
    <message>
        <source>O servidor da integração não está online: a conexão foi recusada.</source>
        <translation>El servidor de la integración no está en línea: la conexión fue rechazada.</translation>
    </message>
    <message>
        <source>A API não disse o motivo (veja os detalhes).</source>
        <translation>La API no informó el motivo (vea los detalles).</translation>
    </message>
</context>
<context>
    <name>trevalto::module::ServerClock</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
</context>
<context>
    <name>trevalto::module::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Nenhuma impressora disponível.</source>
        <translation>Ninguna impresora disponible.</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
</context>
<context>
    <name>trevalto::printing::FormCatalogue</name>
    <message>
        <source>cabeçalho</source>
        <translation>encabezado</translation>
    </message>
    <message>
        <source>parcelas</source>
        <translation>cuotas</translation>
    </message>
    <message>
        <source>itens</source>
        <translation>ítems</translation>
    </message>
    <message>
        <source>totais</source>
        <translation>totales</translation>
    </message>
    <message>
        <source>transportadora</source>
        <translation>transportista</translation>
    </message>
</context>
<context>
    <name>trevalto::printing::NotePrintJob</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>trevalto::report::AlignmentPage</name>
    <message>
        <source>canto</source>
        <translation>esquina</translation>
    </message>
    <message>
        <source>sem calibração</source>
        <translation>sin calibración</translation>
    </message>
    <message>
        <source>%1 linhas, %2 colunas, %3/60 pol. horizontal, %4/%5 pol. vertical</source>
        <translation>%1 líneas, %2 columnas, %3/60 pulg. horizontal, %4/%5 pulg. vertical</translation>
    </message>
    <message>
        <source>O formulário %1 tem %2 linhas e %3 colunas: não há página de alinhamento.</source>
        <translation>El formulario %1 tiene %2 líneas y %3 columnas: no hay página de alineación.</translation>
    </message>
    <message>
        <source>Página de alinhamento %1: %2 linhas, %3 colunas, %4 cpi, %5 linhas por polegada.</source>
        <translation>Página de alineación %1: %2 líneas, %3 columnas, %4 cpi, %5 líneas por pulgada.</translation>
    </message>
    <message>
        <source>Com a calibração de %1: %2.</source>
        <translation>Con la calibración de %1: %2.</translation>
    </message>
    <message>
        <source>Fora da folha: %1.</source>
        <translation>Fuera de la hoja: %1.</translation>
    </message>
    <message>
        <source>Sem calibração.</source>
        <translation>Sin calibración.</translation>
    </message>
</context>
<context>
    <name>trevalto::report::CalibrationSettings</name>
    <message>
        <source>%1: o valor &quot;%2&quot; de %3 da calibração %4 não é um número inteiro.</source>
        <translation>%1: el valor &quot;%2&quot; de %3 de la calibración %4 no es un número entero.</translation>
    </message>
    <message>
        <source>O formulário tem %1 linhas e %2 colunas: não há página a calibrar.</source>
        <translation>El formulario tiene %1 líneas y %2 columnas: no hay página que calibrar.</translation>
    </message>
    <message>
        <source>A calibração de %1 linhas passa da página: o formulário tem %2 linhas.</source>
        <translation>La calibración de %1 líneas pasa de la página: el formulario tiene %2 líneas.</translation>
    </message>
    <message>
        <source>A calibração de %1 colunas passa da página: o formulário tem %2 colunas.</source>
        <translation>La calibración de %1 columnas pasa de la página: el formulario tiene %2 columnas.</translation>
    </message>
    <message>
        <source>O ajuste fino horizontal de %1/60 de polegada está fora do intervalo de -%2 a %2: use colunas inteiras para mais que isso.</source>
        <translation>El ajuste fino horizontal de %1/60 de pulgada está fuera del intervalo de -%2 a %2: use columnas enteras para más que eso.</translation>
    </message>
    <message>
        <source>O ajuste fino vertical de %1/%2 de polegada é negativo: o papel só avança; use uma linha a menos e um ajuste fino para baixo.</source>
        <translation>El ajuste fino vertical de %1/%2 de pulgada es negativo: el papel solo avanza; use una línea menos y un ajuste fino hacia abajo.</translation>
    </message>
    <message>
        <source>O ajuste fino vertical de %1/%2 de polegada está fora do intervalo de 0 a %3: use linhas inteiras para mais que isso.</source>
        <translation>El ajuste fino vertical de %1/%2 de pulgada está fuera del intervalo de 0 a %3: use líneas enteras para más que eso.</translation>
    </message>
    <message>
        <source>O scan do formulário não tem imagem.</source>
        <translation>El escaneo del formulario no tiene imagen.</translation>
    </message>
    <message>
        <source>A imagem &quot;%1&quot; do scan do formulário não pode ser lida.</source>
        <translation>La imagen &quot;%1&quot; del escaneo del formulario no se puede leer.</translation>
    </message>
    <message>
        <source>Os pontos de referência do scan devem estar em linhas e colunas a partir de 1.</source>
        <translation>Los puntos de referencia del escaneo deben estar en líneas y columnas a partir de 1.</translation>
    </message>
    <message>
        <source>Os dois pontos de referência do scan devem estar em linhas e colunas diferentes.</source>
        <translation>Los dos puntos de referencia del escaneo deben estar en líneas y columnas diferentes.</translation>
    </message>
    <message>
        <source>Os pontos de referência do scan estão invertidos em relação às linhas e colunas do formulário.</source>
        <translation>Los puntos de referencia del escaneo están invertidos respecto a las líneas y columnas del formulario.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a calibração em &quot;%1&quot;: verifique se o arquivo pode ser alterado por este usuário.</source>
        <translation>No se pudo grabar la calibración en &quot;%1&quot;: verifique que este usuario pueda modificar el archivo.</translation>
    </message>
    <message>
        <source>A calibração leva o texto da linha %1, coluna %2 da página %3 para cima do início da folha: corrija a calibração ou a posição do formulário na impressora.</source>
        <translation>La calibración lleva el texto de la línea %1, columna %2 de la página %3 por encima del inicio de la hoja: corrija la calibración o la posición del formulario en la impresora.</translation>
    </message>
    <message>
        <source>A calibração leva o texto da linha %1, coluna %2 da página %3 para o formulário seguinte: corrija a calibração ou a posição do formulário na impressora.</source>
        <translation>La calibración lleva el texto de la línea %1, columna %2 de la página %3 al formulario siguiente: corrija la calibración o la posición del formulario en la impresora.</translation>
    </message>
    <message>
        <source>A calibração leva o texto da linha %1, coluna %2 da página %3 para antes da margem esquerda: corrija a calibração ou a posição do formulário na impressora.</source>
        <translation>La calibración lleva el texto de la línea %1, columna %2 de la página %3 antes del margen izquierdo: corrija la calibración o la posición del formulario en la impresora.</translation>
    </message>
    <message>
        <source>A calibração da impressora %1 para o formulário %2 não pode ser usada: %3</source>
        <translation>La calibración de la impresora %1 para el formulario %2 no se puede usar: %3</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::CamposMaterial</name>
    <message>
        <source>ATENÇÃO: O grupo informado não está ativo !</source>
        <translation>ATENCIÓN: ¡El grupo informado no está activo!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::ListaSubRegistro</name>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Elimina</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::MaterialRecord</name>
    <message>
        <source>ATENÇÃO: O grupo informado não está ativo !</source>
        <translation>ATENCIÓN: ¡El grupo informado no está activo!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Tipo de Devolução inexistente ou a empresa não tem permissão !</source>
        <translation>ATENCIÓN: ¡Tipo de Devolución inexistente o la empresa no tiene permiso!</translation>
    </message>
    <message>
        <source>É obrigatório informar o Almoxarifado Padrão!</source>
        <translation>¡Es obligatorio informar el Almacén Predeterminado!</translation>
    </message>
    <message>
        <source>O código de produto ANP deve ter 9 posições! Por favor, verifique!</source>
        <translation>¡El código de producto ANP debe tener 9 posiciones! Por favor, verifique.</translation>
    </message>
    <message>
        <source>O &quot;Peso Líquido/Peso Bruto&quot; do produto deve ser preenchido e maior que zero!</source>
        <translation>¡El &quot;Peso Neto/Peso Bruto&quot; del producto debe informarse y ser mayor que cero!</translation>
    </message>
    <message>
        <source>É necessário informar o campo Tipo na Aba EFD. Por favor, verifique!</source>
        <translation>Es necesario informar el campo Tipo en la pestaña EFD. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Campo Código NCM não preenchido! É necessário informar a Classificação Fiscal na Aba Geral. Por favor, verifique!</source>
        <translation>¡Campo Código NCM no informado! Es necesario informar la Clasificación Fiscal en la pestaña General. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Para Materiais do Tipo EFD diferente de  07, 08, 09, 10 e 99, o preenchimento do Campo NCM é obrigatório! Por favor, informe a Classificação Fiscal na Aba Geral!</source>
        <translation>¡Para Materiales de Tipo EFD distinto de  07, 08, 09, 10 y 99, el Campo NCM es obligatorio! Por favor, informe la Clasificación Fiscal en la pestaña General.</translation>
    </message>
    <message>
        <source>O campo &quot;TIPO&quot; da aba EFD precisa ser informado, verifique !</source>
        <translation>El campo &quot;TIPO&quot; de la pestaña EFD debe informarse, ¡verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: O grupo %1 não está cadastrado na família %2! Por favor, verifique!</source>
        <translation>¡ATENCIÓN: El grupo %1 no está registrado en la familia %2! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não é permitido gravar este Serviço! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>¡ATENCIÓN: No se permite grabar este Servicio! El Código %1 está fuera del rango permitido de %2 a %3. Verifique los Parámetros de Suministros.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não é permitido gravar este Suprimento! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>¡ATENCIÓN: No se permite grabar este Suministro! El Código %1 está fuera del rango permitido de %2 a %3. Verifique los Parámetros de Suministros.</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::ProdutoFaturamento</name>
    <message>
        <source>Preencha a &quot;Linha&quot; e o &quot;Grupo de ICMS&quot; </source>
        <translation>Complete la &quot;Línea&quot; y el &quot;Grupo de ICMS&quot; </translation>
    </message>
    <message>
        <source>Produto gerado! </source>
        <translation>¡Producto generado! </translation>
    </message>
    <message>
        <source>Produto atualizado! </source>
        <translation>¡Producto actualizado! </translation>
    </message>
    <message>
        <source>É obrigatório informar o campo &quot;Classificação Fiscal&quot; na aba &quot;Geral&quot;!</source>
        <translation>¡Es obligatorio informar el campo &quot;Clasificación Fiscal&quot; en la pestaña &quot;General&quot;!</translation>
    </message>
    <message>
        <source>Linha incorreta ou não cadastrada, verifique!</source>
        <translation>Línea incorrecta o no registrada, ¡verifique!</translation>
    </message>
    <message>
        <source>Grupo ICMS incorreto ou não cadastrado, verifique!</source>
        <translation>Grupo de ICMS incorrecto o no registrado, ¡verifique!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::SubRegistrosCompraEstoque</name>
    <message>
        <source>Deseja excluir o(s) registro(s)?</source>
        <translation>¿Desea eliminar el(los) registro(s)?</translation>
    </message>
    <message>
        <source>Atenção! Este material já está cadastrado para este fornecedor! Por favor, verifique!</source>
        <translation>¡Atención! ¡Este material ya está registrado para este proveedor! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Este item não pode ser excluido! </source>
        <translation>¡Este ítem no puede ser eliminado! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Almoxarifado inexistente ou a empresa não tem permissão !</source>
        <translation>ATENCIÓN: ¡Almacén inexistente o la empresa no tiene permiso!</translation>
    </message>
    <message>
        <source>Atenção! Este material já está cadastrado no almoxarifado %1! Por favor, verifique!</source>
        <translation>¡Atención! ¡Este material ya está registrado en el almacén %1! ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::SubRegistrosUnidades</name>
    <message>
        <source>Atenção! O Fator de Conversão tem que ser maior que zero</source>
        <translation>¡Atención! El Factor de Conversión tiene que ser mayor que cero</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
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
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Copiar %1</source>
        <translation>Copiar %1</translation>
    </message>
    <message>
        <source>Código inválido: &quot;%1&quot;. Informe um número inteiro de %2 a %3.</source>
        <translation>Código inválido: &quot;%1&quot;. Informe un número entero de %2 a %3.</translation>
    </message>
    <message>
        <source>Material não cadastrado.</source>
        <translation>Material no registrado.</translation>
    </message>
    <message>
        <source>Serviço não cadastrado.</source>
        <translation>Servicio no registrado.</translation>
    </message>
    <message>
        <source>.:: Informação ::.</source>
        <translation>.:: Información ::.</translation>
    </message>
    <message>
        <source>Operação não realizada!</source>
        <translation>¡Operación no realizada!</translation>
    </message>
    <message>
        <source>Cadastro de origem deve ser informado.</source>
        <translation>Debe informarse el registro de origen.</translation>
    </message>
    <message>
        <source>.:: Adivertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Código digitado já existe.</source>
        <translation>El código digitado ya existe.</translation>
    </message>
    <message>
        <source>O código de origem informado não é %1 válido.</source>
        <translation>El código de origen informado no es %1 válido.</translation>
    </message>
    <message>
        <source>Problemas ao Copiar %1</source>
        <translation>Problemas al Copiar %1</translation>
    </message>
    <message>
        <source>Operação cancelada.</source>
        <translation>Operación cancelada.</translation>
    </message>
    <message>
        <source>Operação concluída com sucesso! </source>
        <translation>¡Operación concluida con éxito! </translation>
    </message>
    <message>
        <source>Novo Material cadastrado.</source>
        <translation>Nuevo Material registrado.</translation>
    </message>
    <message>
        <source>Novo Serviço cadastrado.</source>
        <translation>Nuevo Servicio registrado.</translation>
    </message>
    <message>
        <source>.:: Erro ::.</source>
        <translation>.:: Error ::.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não é permitido gravar este Suprimento! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>¡ATENCIÓN: No se permite grabar este Suministro! El Código %1 está fuera del rango permitido de %2 a %3. Verifique los Parámetros de Suministros.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não é permitido gravar este Serviço! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>¡ATENCIÓN: No se permite grabar este Servicio! El Código %1 está fuera del rango permitido de %2 a %3. Verifique los Parámetros de Suministros.</translation>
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
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Atenção! Motivo não localizado. Por favor verifique!</source>
        <translation>¡Atención! Motivo no encontrado. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar o motivo. Por favor verifique!</source>
        <translation>¡Atención! Es obligatorio informar el motivo. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Atenção! O motivo %1 - %2 é de desbloqueio e não serve para bloquear. Por favor verifique!</source>
        <translation>¡Atención! El motivo %1 - %2 es de desbloqueo y no sirve para bloquear. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Atenção! O motivo %1 - %2 é de bloqueio e não serve para desbloquear. Por favor verifique!</source>
        <translation>¡Atención! El motivo %1 - %2 es de bloqueo y no sirve para desbloquear. ¡Por favor verifique!</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_Suprimentos</name>
    <message>
        <source>É necessário configurar o sistema para ativar a utilização deste cadastro! Ative o parâmetro &quot;Ativa Cadastro Produto/Suprimento&quot; nas Configurações do Sistema!&quot; </source>
        <translation>¡Es necesario configurar el sistema para activar el uso de este registro! ¡Active el parámetro &quot;Activa Registro Producto/Suministro&quot; en las Configuraciones del Sistema!&quot; </translation>
    </message>
    <message>
        <source>Conteúdo muito pequeno para pesquisa por Data. Por favor, verifique!</source>
        <translation>Contenido demasiado pequeño para buscar por Fecha. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>&amp;Bloquear</source>
        <translation>&amp;Bloquear</translation>
    </message>
    <message>
        <source>Des&amp;bloquear</source>
        <translation>Des&amp;bloquear</translation>
    </message>
    <message>
        <source>Bloquear /Desbloquear Suprimentos</source>
        <translation>Bloquear /Desbloquear Suministros</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Copiar Suprimentos</source>
        <translation>Copiar Suministros</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Atualizar Tela</source>
        <translation>Actualizar Pantalla</translation>
    </message>
    <message>
        <source>Alterar Foco</source>
        <translation>Cambiar Foco</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Und.</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>NCM</source>
        <translation>NCM</translation>
    </message>
    <message>
        <source>Depósito</source>
        <translation>Depósito</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Usuario Creación</translation>
    </message>
    <message>
        <source>Data Alteração</source>
        <translation>Fecha Modificación</translation>
    </message>
    <message>
        <source>Usuário Alteração</source>
        <translation>Usuario Modificación</translation>
    </message>
    <message>
        <source>Código Material</source>
        <translation>Código Material</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Código Familia</source>
        <translation>Código Familia</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Código Grupo</source>
        <translation>Código Grupo</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Unidade Medida</source>
        <translation>Unidad de Medida</translation>
    </message>
    <message>
        <source>XYZ</source>
        <translation>XYZ</translation>
    </message>
    <message>
        <source>Classificacao Fiscal</source>
        <translation>Clasificación Fiscal</translation>
    </message>
    <message>
        <source>Código Serviço</source>
        <translation>Código Servicio</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>O conteúdo &quot;%1&quot; não é uma data válida para a pesquisa por %2. Por favor, verifique!</source>
        <translation>El contenido &quot;%1&quot; no es una fecha válida para la búsqueda por %2. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>O conteúdo &quot;%1&quot; não é um número válido para a pesquisa por %2. Por favor, verifique!</source>
        <translation>El contenido &quot;%1&quot; no es un número válido para la búsqueda por %2. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção: Não é permitido desbloquear este Material! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>Atención: ¡No se permite desbloquear este Material! El Código %1 está fuera del rango permitido de %2 a %3. Verifique los Parámetros de Suministros.</translation>
    </message>
    <message>
        <source>Atenção: Não é permitido desbloquear este Serviço! O Código: %1 está fora da faixa permitida %2 a %3. Verifique nos Parâmetros de Suprimentos.</source>
        <translation>Atención: ¡No se permite desbloquear este Servicio! El Código %1 está fuera del rango permitido de %2 a %3. Verifique los Parámetros de Suministros.</translation>
    </message>
    <message>
        <source>Este item foi excluído por outro usuário depois que a lista foi lida. Nada foi gravado.</source>
        <translation>Este ítem fue eliminado por otro usuario después de que la lista fue leída. No se grabó nada.</translation>
    </message>
    <message>
        <source>Este item foi alterado por %1 em %2, depois que a lista foi lida. Nada foi gravado: a lista mostra agora o item como está gravado.</source>
        <translation>Este ítem fue modificado por %1 el %2, después de que la lista fue leída. No se grabó nada: la lista muestra ahora el ítem como está grabado.</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar a lista para uma planilha (CSV ou XLSX)</source>
        <translation>Exportar la lista a una hoja de cálculo (CSV o XLSX)</translation>
    </message>
    <message>
        <source>Serviço %1</source>
        <translation>Servicio %1</translation>
    </message>
    <message>
        <source>Material %1</source>
        <translation>Material %1</translation>
    </message>
    <message>
        <source>%1 gravado.</source>
        <translation>%1 grabado.</translation>
    </message>
    <message>
        <source>%1 bloqueado.</source>
        <translation>%1 bloqueado.</translation>
    </message>
    <message>
        <source>%1 desbloqueado.</source>
        <translation>%1 desbloqueado.</translation>
    </message>
    <message>
        <source>%1 copiado de %2.</source>
        <translation>%1 copiado de %2.</translation>
    </message>
    <message>
        <source>Nenhum item</source>
        <translation>Ningún ítem</translation>
    </message>
    <message>
        <source>%1 de 1 item</source>
        <translation>%1 de 1 ítem</translation>
    </message>
    <message>
        <source>%1 de %2 itens</source>
        <translation>%1 de %2 ítems</translation>
    </message>
    <message>
        <source>%1 de cerca de %2 milhão de itens</source>
        <translation>%1 de cerca de %2 millón de ítems</translation>
    </message>
    <message>
        <source>%1 de cerca de %2 milhões de itens</source>
        <translation>%1 de cerca de %2 millones de ítems</translation>
    </message>
    <message>
        <source>%1 de cerca de %2 mil itens</source>
        <translation>%1 de cerca de %2 mil ítems</translation>
    </message>
    <message>
        <source>%1 de cerca de %2 itens</source>
        <translation>%1 de cerca de %2 ítems</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_SuprimentosDetalhe</name>
    <message>
        <source>Unidade Medida</source>
        <translation>Unidad de Medida</translation>
    </message>
    <message>
        <source>Fator Conversão</source>
        <translation>Factor de Conversión</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation>Costo Promedio</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Estoque Mínimo</source>
        <translation>Exist. Mínima</translation>
    </message>
    <message>
        <source>Estoque Máximo</source>
        <translation>Exist. Máxima</translation>
    </message>
    <message>
        <source>Unidade Compra</source>
        <translation>Unidad de Compra</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Cod. Fabricante</source>
        <translation>Cód. Fabricante</translation>
    </message>
    <message>
        <source>Descrição Material Fornecedor</source>
        <translation>Descripción del Proveedor</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Ação</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>É necessário ter uma unidade conversão marcada como default !</source>
        <translation>¡Es necesario tener una unidad de conversión marcada como predeterminada!</translation>
    </message>
    <message>
        <source>Gerar Produto</source>
        <translation>Generar Producto</translation>
    </message>
    <message>
        <source>Atualizar Produto</source>
        <translation>Actualizar Producto</translation>
    </message>
    <message>
        <source>ATENÇÃO: Já existe um material cadastrado com este código!</source>
        <translation>ATENCIÓN: ¡Ya existe un material registrado con este código!</translation>
    </message>
    <message>
        <source>Informe uma data inicial e final.</source>
        <translation>Informe una fecha inicial y una final.</translation>
    </message>
    <message>
        <source>A data inicial não pode ser maior que a data final.</source>
        <translation>La fecha inicial no puede ser mayor que la fecha final.</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_SuprimentosDetalheConversaoUnidade</name>
    <message>
        <source>Já existe uma outra unidade conversão marcada como default !</source>
        <translation>¡Ya existe otra unidad de conversión marcada como predeterminada!</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TF_SuprimentosDetalheEnderecamento</name>
    <message>
        <source>Endereçamento não cadastrado no Sistema!</source>
        <translation>¡Ubicación no registrada en el Sistema!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Endereçamento %1, não está ativo no Sistema. Por favor verifique!</source>
        <translation>ATENCIÓN: Ubicación %1, no está activa en el Sistema. ¡Por favor verifique!</translation>
    </message>
</context>
<context>
    <name>trevalto::supplies::TextosDoBanco</name>
    <message>
        <source>Bloqueado</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>Desbloqueado</source>
        <translation>Desbloqueado</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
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
        <translation>No fue posible grabar el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>trevalto::ui::DataSource</name>
    <message>
        <source>O campo &quot;%1&quot; aceita apenas números inteiros positivos, não &quot;%2&quot;.</source>
        <translation>El campo &quot;%1&quot; acepta solo números enteros positivos, no &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita apenas números, não &quot;%2&quot;.</source>
        <translation>El campo &quot;%1&quot; acepta solo números, no &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>trevalto::ui::Dialogs</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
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
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
</TS>
