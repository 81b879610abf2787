# The direction between areas: a file includes only headers of its own area and of areas below it.
# Run by ctest (escrita.direcao_areas) on the source tree, or by hand:
#   cmake -DRAIZ=<source tree> -P cmake/DirecaoAreas.cmake
# It fails, naming each file and include, when an include points up or sideways.
#
# The order, lowest first; areas on one line are peers and include none of each other:
#   platform                        run-time library, framework, connection module, controls
#   core                            shared types, utilities, code registries
#   entries                         entry headers, items, per-entry data, installments, accounting
#   simples, redz                   Simples Nacional; Redução Z, ECF and SAT
#   assessment, plans               assessment worksheets; action plans
#   import                          importers (import/nfse included)
#   export, replace, reports, web   official files, global replace, reports, web integrations
#   ui                              search controls and frames
#   app                             the command-line host (app/) and the benchmarks (bench/)
# A file's area is the folder under src/ or tests/ it lives in (tests/servidor, the office server's
# tests, drive the entry managers and are entries'); app/ and bench/ are app. Tests include their own area and what is below
# it. The support units of the tests (tests/support: a header with its source) have no area of
# their own: a test that includes one reaches whatever the unit includes, header and source alike.
# A folder under src/ or tests/ that is not in the order fails the check until it is placed here.
#
# Inside src/import each unit lives in the folder of its road, and the folders keep a direction of
# their own: framework/ (the import framework: facade, header and item writers shared by every
# importer, review and confirm) and writers/ (the record and product-line writers) include each
# other and no road folder; a road folder (nfe/, cte/, stock/, realestate/, sped/, nfse/,
# sintegra/, other/) includes framework/, writers/ and itself, and another road only where a pair
# or an include listed below says so, each with its reason. A unit at the top of src/import, or in
# a folder not listed, fails the check. Tests (tests/import/<same folder>/) may include any folder.
#
# Inside src/plans each unit lives in the folder of its subsystem: engine/ (plan rows and matching,
# the value resolvers and expressions, the plans applied to the lines of an import, the runs over
# stored entries, the plan files and the CFOP plans), scripts/ (the SQL script builders, with the
# filter parameters and the loaded plan row they read) and state/ (the state adjustment-code plans
# and their runs). The state plans build on the engine, never the other way: engine/ includes
# nothing of state/. A unit at the top of src/plans, or in a folder not listed, fails the check.
# Tests (tests/plans/<same folder>/) may include any folder.
cmake_minimum_required(VERSION 3.25)

set(ESCRITA_PLANOS_PASTAS "engine;scripts;state")

set(ESCRITA_IMPORT_BASE "framework;writers")
set(ESCRITA_IMPORT_ESTRADAS "nfe;cte;stock;realestate;sped;nfse;sintegra;other")
# Road pairs "from>to": the SPED file import stages the registers of block K, block 1 and the
# real-estate operations through the records of the subsystems it is built on (stock, real estate).
# The Sintegra export reads the inventory and the export operations through the stock managers.
set(ESCRITA_IMPORT_PARES "sped>stock;sped>realestate;sintegra>stock")
# Single includes "file>include" (file under src/, include as written), each with its reason:
set(ESCRITA_IMPORT_EXCECOES
  # The facade chooses the importer by document type and hands it its options.
  "import/framework/uImportacaoPadraoYK.cpp>import/nfe/uXMLImportNFe.h"
  "import/framework/uImportacaoPadraoYK.cpp>import/cte/uXMLImportCTe.h"
  "import/framework/uImportacaoPadraoYK.cpp>import/nfse/uImportacaoNFSePadraoDBMgr.h"
  # ... and reads NFS-e notes of their JSON form for its callers.
  "import/framework/uImportacaoPadraoYK.cpp>import/nfse/uObjNFSeImport.h"
  "import/framework/uImportacaoPadraoYK.cpp>import/other/uImportadoresDocumentos.h"
  # The review variants of the NF-e, CT-e and SPED trees read their importer's nodes.
  "import/framework/uUtilImportacao_Variantes_Treeview.cpp>import/nfe/uXMLImportNFe.h"
  "import/framework/uUtilImportacao_Variantes_Treeview.cpp>import/cte/uXMLImportCTe.h"
  "import/framework/uUtilImportacao_Variantes_Treeview.cpp>import/sped/uImportacaoSpedMGR.h"
  # The confirmation of unattended runs traces each inconsistency to the importer of its node.
  "import/framework/uConfirmacaoNotasAutomaticas.cpp>import/nfe/uXMLImportNFe.h"
  "import/framework/uConfirmacaoNotasAutomaticas.cpp>import/cte/uXMLImportCTe.h"
  # The confirm keys the fuel registers and block-1 movements of a SPED review with the rest.
  "import/framework/uUtilImportacao_Padrao_YK_Treeview.cpp>import/stock/uCadastrosCombustivelDBMGR.h"
  "import/framework/uUtilImportacao_Padrao_YK_Treeview.cpp>import/stock/uMovimentosBloco1DBMGR.h"
  # The other-document writer links the real-estate contract of the DIMOB document types.
  "import/framework/uImportacaoDemaisDocumentos.cpp>import/realestate/uCONTRATO_IMOBILIARIODBMGR.h"
  # A service line's A170 rows of an NFS-e run go through the NFS-e manager's ISS writer.
  "import/framework/uImportacaoItemLancamentoServicoA170.cpp>import/nfse/uImportacaoNFSeMGR.h"
  # The service-entry import manager derives from the standard-layout import run of the other
  # imports.
  "import/writers/uImportacaoLancamentoServicoDBMGR.h>import/other/uImportacaoLancamentoPadraoMGR.h"
  # The web import by key: the CT-e side reads the portal pages and carried goods through the
  # NF-e loaders, and the NF-e manager derives from the shared base, which lives with the CT-e.
  "import/cte/uImportacaoMovEntSaiWebMGR.h>import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
  "import/cte/uImportacaoCTeWebPagina.h>import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
  "import/cte/uImportacaoCTeWeb.cpp>import/nfe/uCarregaDadosCargaTranportadaNFE.h"
  "import/cte/uXMLImportCTeComplementos.cpp>import/nfe/uCarregaDadosCargaTranportadaNFE.h"
  "import/nfe/uImportacaoMovEntSaiWebNFeMGR.h>import/cte/uImportacaoMovEntSaiWebMGR.h"
  # The registry of the importers the facade creates by class name.
  "import/other/uImportadoresDocumentos.h>import/sped/uImportacaoSpedMGR.h"
  "import/other/uImportadoresDocumentos.cpp>import/nfse/uImportacaoNFSePadraoDBMgr.h"
  # The outside-ERP integration runs the SPED front end for the SPED type.
  "import/other/uImportacaoOmieMGR.cpp>import/sped/uImportacaoSped.h")

# Includes that point up an area, "file>include" (file under src/, include as written), each with its
# reason: the area check lets these through and no other.
set(ESCRITA_AREA_EXCECOES
  # The Sintegra export (subsystem 28, a road of the import) is an exporter by company and date
  # range: its manager derives from the exporters' base.
  "import/sintegra/uExportacaoSintegraDBMGR.h>export/uIntegracao_Empresa_DataIniFim_DBMGR.h")

set(ESCRITA_AREAS_ORDEM
  "platform"
  "core"
  "entries"
  "simples,redz"
  "assessment,plans"
  "import"
  "export,replace,reports,web"
  "ui"
  "app")

if(NOT DEFINED RAIZ)
  get_filename_component(RAIZ "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
get_filename_component(RAIZ "${RAIZ}" ABSOLUTE)

set(wNivel 0)
set(ESCRITA_AREAS "")
foreach(wLinha IN LISTS ESCRITA_AREAS_ORDEM)
  string(REPLACE "," ";" wPares "${wLinha}")
  foreach(wArea IN LISTS wPares)
    set(_nivel_${wArea} ${wNivel})
    list(APPEND ESCRITA_AREAS ${wArea})
  endforeach()
  math(EXPR wNivel "${wNivel} + 1")
endforeach()

set(ESCRITA_FALHAS "")

# The area of a file by where it lives: "" for tests/support (no area of its own) and for files
# outside the checked folders; "?" for a folder the order does not place.
function(area_do_arquivo prArquivo prSaida)
  file(RELATIVE_PATH wRel "${RAIZ}" "${prArquivo}")
  string(REPLACE "/" ";" wPartes "${wRel}")
  list(GET wPartes 0 wTopo)
  set(wArea "")
  if(wTopo STREQUAL "app" OR wTopo STREQUAL "bench")
    set(wArea app)
  elseif(wTopo STREQUAL "src" OR wTopo STREQUAL "tests")
    list(LENGTH wPartes wQtd)
    if(wQtd GREATER 2)
      list(GET wPartes 1 wPasta)
      if(wTopo STREQUAL "tests" AND wPasta STREQUAL "support")
        set(wArea "")
      elseif(wTopo STREQUAL "tests" AND wPasta STREQUAL "servidor")
        set(wArea entries)
      elseif(DEFINED _nivel_${wPasta})
        set(wArea ${wPasta})
      else()
        set(wArea "?")
      endif()
    endif()
  endif()
  set(${prSaida} "${wArea}" PARENT_SCOPE)
endfunction()

# The quoted includes of a file.
function(includes_do_arquivo prArquivo prSaida)
  file(STRINGS "${prArquivo}" wLinhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(wIncludes "")
  foreach(wLinha IN LISTS wLinhas)
    if(wLinha MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND wIncludes "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${prSaida} "${wIncludes}" PARENT_SCOPE)
endfunction()

# What an include of prArquivo names: an area ("area:<name>"), a support unit ("suporte:<path
# without extension>"), or a file beside the includer ("arquivo:<path>"); "" when it names nothing
# known.
function(resolve_include prArquivo prInclude prSaida)
  string(REPLACE "/" ";" wPartes "${prInclude}")
  list(GET wPartes 0 wPrimeira)
  get_filename_component(wPasta "${prArquivo}" DIRECTORY)
  list(LENGTH wPartes wQtd)
  if(wQtd GREATER 1 AND DEFINED _nivel_${wPrimeira})
    set(w "area:${wPrimeira}")
  elseif(wQtd GREATER 1 AND wPrimeira STREQUAL "support")
    string(REGEX REPLACE "\\.[^./]*$" "" wSem "${prInclude}")
    set(w "suporte:${RAIZ}/tests/${wSem}")
  elseif(EXISTS "${wPasta}/${prInclude}")
    get_filename_component(wCaminho "${wPasta}/${prInclude}" ABSOLUTE)
    area_do_arquivo("${wCaminho}" wArea)
    if(wArea STREQUAL "")
      string(REGEX REPLACE "\\.[^./]*$" "" wSem "${wCaminho}")
      set(w "suporte:${wSem}")
    else()
      set(w "area:${wArea}")
    endif()
  else()
    set(w "")
  endif()
  set(${prSaida} "${w}" PARENT_SCOPE)
endfunction()

# The areas a support unit reaches (its header and source, and the support units they include),
# kept once computed.
function(areas_do_suporte prUnidade prSaida)
  string(MAKE_C_IDENTIFIER "${prUnidade}" wChave)
  get_property(wFeito GLOBAL PROPERTY _suporte_feito_${wChave} SET)
  if(wFeito)
    get_property(w GLOBAL PROPERTY _suporte_feito_${wChave})
    set(${prSaida} "${w}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY _suporte_feito_${wChave} "")  # an include cycle stops here
  set(wAreas "")
  foreach(wExt h hpp cpp cc)
    if(EXISTS "${prUnidade}.${wExt}")
      includes_do_arquivo("${prUnidade}.${wExt}" wIncludes)
      foreach(wInclude IN LISTS wIncludes)
        resolve_include("${prUnidade}.${wExt}" "${wInclude}" wAlvo)
        if(wAlvo MATCHES "^area:(.*)")
          list(APPEND wAreas "${CMAKE_MATCH_1}")
        elseif(wAlvo MATCHES "^suporte:(.*)")
          areas_do_suporte("${CMAKE_MATCH_1}" wOutras)
          list(APPEND wAreas ${wOutras})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES wAreas)
  set_property(GLOBAL PROPERTY _suporte_feito_${wChave} "${wAreas}")
  set(${prSaida} "${wAreas}" PARENT_SCOPE)
endfunction()

# The import folder of a file of src/import ("" for any other file; "?" for a unit at the top of
# src/import or in a folder the lists above do not name).
function(pasta_importacao prRel prSaida)
  set(w "")
  if(prRel MATCHES "^src/import/")
    set(w "?")
    if(prRel MATCHES "^src/import/([^/]+)/")
      set(wPasta "${CMAKE_MATCH_1}")
      if(wPasta IN_LIST ESCRITA_IMPORT_BASE OR wPasta IN_LIST ESCRITA_IMPORT_ESTRADAS)
        set(w "${wPasta}")
      endif()
    endif()
  endif()
  set(${prSaida} "${w}" PARENT_SCOPE)
endfunction()

# An include of a unit of src/import (folder prPasta) that names another import folder: allowed
# from a road to the base folders and to itself, between the base folders, and by the lists above.
function(confere_importacao prRel prPasta prInclude)
  if(NOT prInclude MATCHES "^import/([^/]+)/")
    return()
  endif()
  set(wAlvo "${CMAKE_MATCH_1}")
  if(wAlvo STREQUAL prPasta OR wAlvo IN_LIST ESCRITA_IMPORT_BASE)
    return()
  endif()
  if(NOT wAlvo IN_LIST ESCRITA_IMPORT_ESTRADAS)
    return()  # not an import folder: the area check reports it
  endif()
  if("${prPasta}>${wAlvo}" IN_LIST ESCRITA_IMPORT_PARES)
    return()
  endif()
  string(REGEX REPLACE "^src/" "" wUnidade "${prRel}")
  if("${wUnidade}>${prInclude}" IN_LIST ESCRITA_IMPORT_EXCECOES)
    return()
  endif()
  if(prPasta IN_LIST ESCRITA_IMPORT_BASE)
    set(wMotivo "a pasta ${prPasta} da importação não inclui pastas de estrada")
  else()
    set(wMotivo "a estrada ${prPasta} inclui outra estrada só por framework/ ou writers/")
  endif()
  set(ESCRITA_FALHAS ${ESCRITA_FALHAS}
    "${prRel}: ${wMotivo}: \"${prInclude}\", da pasta ${wAlvo} (cmake/DirecaoAreas.cmake)" PARENT_SCOPE)
endfunction()

# The plans folder of a file of src/plans ("" for any other file; "?" for a unit at the top of
# src/plans or in a folder the list above does not name).
function(pasta_planos prRel prSaida)
  set(w "")
  if(prRel MATCHES "^src/plans/")
    set(w "?")
    if(prRel MATCHES "^src/plans/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST ESCRITA_PLANOS_PASTAS)
      set(w "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${prSaida} "${w}" PARENT_SCOPE)
endfunction()

# An include of a unit of engine/ in src/plans that names a unit of state/, by its path under src/
# or beside the includer.
function(confere_planos prArquivo prRel prPasta prInclude)
  if(NOT prPasta STREQUAL "engine")
    return()
  endif()
  set(wAlvo "${prInclude}")
  get_filename_component(wPasta "${prArquivo}" DIRECTORY)
  if(NOT prInclude MATCHES "^plans/" AND EXISTS "${wPasta}/${prInclude}")
    get_filename_component(wCaminho "${wPasta}/${prInclude}" ABSOLUTE)
    file(RELATIVE_PATH wAlvo "${RAIZ}/src" "${wCaminho}")
  endif()
  if(wAlvo MATCHES "^plans/state/")
    set(ESCRITA_FALHAS ${ESCRITA_FALHAS}
      "${prRel}: a pasta engine dos planos não inclui a pasta state: \"${prInclude}\" (cmake/DirecaoAreas.cmake)"
      PARENT_SCOPE)
  endif()
endfunction()

set(wArquivos "")
foreach(wPasta src tests app bench)
  if(IS_DIRECTORY "${RAIZ}/${wPasta}")
    file(GLOB_RECURSE wAchados LIST_DIRECTORIES false
      "${RAIZ}/${wPasta}/*.h" "${RAIZ}/${wPasta}/*.hpp" "${RAIZ}/${wPasta}/*.cpp" "${RAIZ}/${wPasta}/*.cc")
    list(APPEND wArquivos ${wAchados})
  endif()
endforeach()
list(SORT wArquivos)

set(wQtdArquivos 0)
foreach(wArquivo IN LISTS wArquivos)
  area_do_arquivo("${wArquivo}" wArea)
  if(wArea STREQUAL "")
    continue()
  endif()
  math(EXPR wQtdArquivos "${wQtdArquivos} + 1")
  file(RELATIVE_PATH wRel "${RAIZ}" "${wArquivo}")
  if(wArea STREQUAL "?")
    list(APPEND ESCRITA_FALHAS "${wRel}: a pasta não tem lugar na ordem das áreas (cmake/DirecaoAreas.cmake)")
    continue()
  endif()
  includes_do_arquivo("${wArquivo}" wIncludes)
  pasta_importacao("${wRel}" wPastaImp)
  if(wPastaImp STREQUAL "?")
    list(APPEND ESCRITA_FALHAS "${wRel}: a unidade não está numa pasta da importação (cmake/DirecaoAreas.cmake)")
    continue()
  endif()
  pasta_planos("${wRel}" wPastaPlanos)
  if(wPastaPlanos STREQUAL "?")
    list(APPEND ESCRITA_FALHAS "${wRel}: a unidade não está numa pasta dos planos (cmake/DirecaoAreas.cmake)")
    continue()
  endif()
  foreach(wInclude IN LISTS wIncludes)
    if(NOT wPastaImp STREQUAL "")
      confere_importacao("${wRel}" "${wPastaImp}" "${wInclude}")
    endif()
    if(NOT wPastaPlanos STREQUAL "")
      confere_planos("${wArquivo}" "${wRel}" "${wPastaPlanos}" "${wInclude}")
    endif()
    string(REGEX REPLACE "^src/" "" wUnidadeArea "${wRel}")
    if("${wUnidadeArea}>${wInclude}" IN_LIST ESCRITA_AREA_EXCECOES)
      continue()
    endif()
    resolve_include("${wArquivo}" "${wInclude}" wAlvo)
    set(wAlcancadas "")
    if(wAlvo MATCHES "^area:(.*)")
      set(wAlcancadas "${CMAKE_MATCH_1}")
    elseif(wAlvo MATCHES "^suporte:(.*)")
      areas_do_suporte("${CMAKE_MATCH_1}" wAlcancadas)
    else()
      list(APPEND ESCRITA_FALHAS "${wRel}: o include \"${wInclude}\" não é de área conhecida nem de arquivo ao lado")
      continue()
    endif()
    foreach(wOutra IN LISTS wAlcancadas)
      if(NOT wOutra STREQUAL wArea AND NOT _nivel_${wOutra} LESS _nivel_${wArea})
        if(wAlvo MATCHES "^suporte:")
          set(wPor " (por meio do apoio dos testes)")
        else()
          set(wPor "")
        endif()
        list(APPEND ESCRITA_FALHAS
          "${wRel}: a área ${wArea} inclui \"${wInclude}\"${wPor}, da área ${wOutra}, que não está abaixo dela")
      endif()
    endforeach()
  endforeach()
endforeach()

if(ESCRITA_FALHAS)
  foreach(wFalha IN LISTS ESCRITA_FALHAS)
    message(NOTICE "${wFalha}")
  endforeach()
  list(LENGTH ESCRITA_FALHAS wQtd)
  message(FATAL_ERROR "Direção entre áreas violada em ${wQtd} include(s): a ordem está em cmake/DirecaoAreas.cmake.")
endif()
message(STATUS "Direção entre áreas conferida: ${wQtdArquivos} arquivos.")
