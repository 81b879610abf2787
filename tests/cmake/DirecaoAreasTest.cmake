# The check of the direction between areas (cmake/DirecaoAreas.cmake) run on small trees made here:
# a tree that keeps the order passes; each tree with one include placed upward or sideways on
# purpose fails, naming the file and the include.
#   cmake -DVERIFICACAO=<cmake/DirecaoAreas.cmake> -DTEMP=<scratch folder> -P DirecaoAreasTest.cmake
cmake_minimum_required(VERSION 3.25)

set(wFalhas "")

# A tree in which every area holds one header and one unit that includes the areas below it, a
# test per area, a support unit whose source reaches entries, and the host over all of them.
function(arvore_ordenada prRaiz)
  file(REMOVE_RECURSE "${prRaiz}")
  file(WRITE "${prRaiz}/src/platform/rtl/Base.h" "#pragma once\n")
  file(WRITE "${prRaiz}/src/core/Nucleo.h" "#pragma once\n#include \"platform/rtl/Base.h\"\n")
  file(WRITE "${prRaiz}/src/entries/headers/Lancamento.h" "#pragma once\n#include \"core/Nucleo.h\"\n")
  file(WRITE "${prRaiz}/src/entries/headers/Lancamento.cpp"
    "#include \"entries/headers/Lancamento.h\"\n#include \"platform/rtl/Base.h\"\n")
  file(WRITE "${prRaiz}/src/simples/Simples.h" "#pragma once\n#include \"entries/headers/Lancamento.h\"\n")
  file(WRITE "${prRaiz}/src/redz/RedZ.h" "#pragma once\n#include \"entries/headers/Lancamento.h\"\n")
  file(WRITE "${prRaiz}/src/plans/engine/Plano.h" "#pragma once\n#include \"entries/headers/Lancamento.h\"\n")
  file(WRITE "${prRaiz}/src/plans/scripts/Script.h" "#pragma once\n#include \"plans/engine/Plano.h\"\n")
  file(WRITE "${prRaiz}/src/plans/state/Estadual.h"
    "#pragma once\n#include \"plans/engine/Plano.h\"\n#include \"plans/scripts/Script.h\"\n")
  file(WRITE "${prRaiz}/src/plans/state/Estadual.cpp" "#include \"Estadual.h\"\n#include \"../engine/Plano.h\"\n")
  file(WRITE "${prRaiz}/tests/plans/engine/PlanoTest.cpp"
    "#include \"plans/engine/Plano.h\"\n#include \"plans/state/Estadual.h\"\n")
  file(WRITE "${prRaiz}/src/import/framework/Fachada.h" "#pragma once\n#include \"import/writers/Gravador.h\"\n")
  file(WRITE "${prRaiz}/src/import/writers/Gravador.h" "#pragma once\n#include \"import/framework/Fachada.h\"\n")
  file(WRITE "${prRaiz}/src/import/nfe/ImportaNFe.h" "#pragma once\n#include \"import/framework/Fachada.h\"\n")
  file(WRITE "${prRaiz}/src/import/sped/ImportaSped.cpp"
    "#include \"import/writers/Gravador.h\"\n#include \"import/stock/BlocoK.h\"\n")
  file(WRITE "${prRaiz}/src/import/stock/BlocoK.h" "#pragma once\n")
  file(WRITE "${prRaiz}/src/import/nfse/ImportaNFSe.h"
    "#pragma once\n#include \"simples/Simples.h\"\n#include \"redz/RedZ.h\"\n#include \"import/framework/Fachada.h\"\n")
  file(WRITE "${prRaiz}/tests/import/framework/FachadaTest.cpp"
    "#include \"import/framework/Fachada.h\"\n#include \"import/nfe/ImportaNFe.h\"\n")
  file(WRITE "${prRaiz}/src/ui/Tela.h" "#pragma once\n#include \"core/Nucleo.h\"\n")
  file(WRITE "${prRaiz}/app/escrita/Comandos.h" "#pragma once\n")
  file(WRITE "${prRaiz}/app/escrita/main.cpp"
    "#include \"Comandos.h\"\n#include \"ui/Tela.h\"\n#include \"import/nfse/ImportaNFSe.h\"\n#include <string>\n")
  file(WRITE "${prRaiz}/bench/Bench.cpp" "#include \"import/nfse/ImportaNFSe.h\"\n")
  file(WRITE "${prRaiz}/tests/support/Banco.h" "#pragma once\n#include \"platform/rtl/Base.h\"\n")
  file(WRITE "${prRaiz}/tests/support/Cenario.h" "#pragma once\n#include \"support/Banco.h\"\n")
  file(WRITE "${prRaiz}/tests/support/Cenario.cpp"
    "#include \"support/Cenario.h\"\n#include \"entries/headers/Lancamento.h\"\n")
  file(WRITE "${prRaiz}/tests/core/NucleoTest.cpp" "#include \"core/Nucleo.h\"\n#include \"support/Banco.h\"\n")
  file(WRITE "${prRaiz}/tests/entries/LancamentoTest.cpp"
    "#include \"entries/headers/Lancamento.h\"\n#include \"support/Cenario.h\"\n")
  file(WRITE "${prRaiz}/tests/import/ImportaTest.cpp" "#include \"import/nfse/ImportaNFSe.h\"\n")
  file(WRITE "${prRaiz}/tests/servidor/ServidorTest.cpp" "#include \"platform/rtl/Base.h\"\n")
endfunction()

# Runs the check on prRaiz and compares: prEspera PASSA or FALHA, and with FALHA the text each
# listed report line must hold.
function(confere prCaso prRaiz prEspera)
  execute_process(COMMAND ${CMAKE_COMMAND} -DRAIZ=${prRaiz} -P ${VERIFICACAO}
    RESULT_VARIABLE wResultado OUTPUT_VARIABLE wSaida ERROR_VARIABLE wErro)
  set(wTexto "${wSaida}${wErro}")
  if(prEspera STREQUAL "PASSA" AND NOT wResultado EQUAL 0)
    set(wFalhas "${wFalhas}\n${prCaso}: a verificação recusou uma árvore em ordem:\n${wTexto}" PARENT_SCOPE)
    return()
  endif()
  if(prEspera STREQUAL "FALHA")
    if(wResultado EQUAL 0)
      set(wFalhas "${wFalhas}\n${prCaso}: a verificação aceitou o include fora de ordem" PARENT_SCOPE)
      return()
    endif()
    foreach(wEsperado IN LISTS ARGN)
      string(FIND "${wTexto}" "${wEsperado}" wPos)
      if(wPos EQUAL -1)
        set(wFalhas "${wFalhas}\n${prCaso}: falta \"${wEsperado}\" no relato:\n${wTexto}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endif()
endfunction()

set(wRaiz "${TEMP}/arvore")

arvore_ordenada("${wRaiz}")
confere("árvore em ordem" "${wRaiz}" PASSA)

# One include placed on purpose per case: the file, what it includes, the report expected.
set(wCasos
  "core inclui entries|src/core/Nucleo.cpp|entries/headers/Lancamento.h|src/core/Nucleo.cpp: a área core inclui \"entries/headers/Lancamento.h\", da área entries"
  "entries inclui import|src/entries/headers/Servico.cpp|import/nfse/ImportaNFSe.h|src/entries/headers/Servico.cpp: a área entries inclui \"import/nfse/ImportaNFSe.h\", da área import"
  "platform inclui core|src/platform/kvt/Dao.h|core/Nucleo.h|src/platform/kvt/Dao.h: a área platform inclui \"core/Nucleo.h\", da área core"
  "redz inclui simples, do mesmo nível|src/redz/RedZSN.cpp|simples/Simples.h|src/redz/RedZSN.cpp: a área redz inclui \"simples/Simples.h\", da área simples"
  "import inclui ui|src/import/framework/Importa.cpp|ui/Tela.h|src/import/framework/Importa.cpp: a área import inclui \"ui/Tela.h\", da área ui"
  "framework da importação inclui nfe|src/import/framework/Escolha.cpp|import/nfe/ImportaNFe.h|src/import/framework/Escolha.cpp: a pasta framework da importação não inclui pastas de estrada: \"import/nfe/ImportaNFe.h\", da pasta nfe"
  "writers inclui uma estrada|src/import/writers/C100.h|import/sped/ImportaSped.h|src/import/writers/C100.h: a pasta writers da importação não inclui pastas de estrada"
  "estrada inclui outra estrada|src/import/nfse/Leitor.cpp|import/nfe/ImportaNFe.h|src/import/nfse/Leitor.cpp: a estrada nfse inclui outra estrada só por framework/ ou writers/: \"import/nfe/ImportaNFe.h\", da pasta nfe"
  "engine dos planos inclui state|src/plans/engine/Aplica.cpp|plans/state/Estadual.h|src/plans/engine/Aplica.cpp: a pasta engine dos planos não inclui a pasta state: \"plans/state/Estadual.h\""
  "engine dos planos inclui state ao lado|src/plans/engine/Plano.h|../state/Estadual.h|src/plans/engine/Plano.h: a pasta engine dos planos não inclui a pasta state: \"../state/Estadual.h\""
  "unidade no topo dos planos|src/plans/Solta.cpp|core/Nucleo.h|src/plans/Solta.cpp: a unidade não está numa pasta dos planos"
  "pasta dos planos fora da lista|src/plans/novidade/Nova.cpp|core/Nucleo.h|src/plans/novidade/Nova.cpp: a unidade não está numa pasta dos planos"
  "unidade no topo da importação|src/import/Solta.cpp|core/Nucleo.h|src/import/Solta.cpp: a unidade não está numa pasta da importação"
  "pasta da importação fora da lista|src/import/novidade/Nova.cpp|core/Nucleo.h|src/import/novidade/Nova.cpp: a unidade não está numa pasta da importação"
  "teste de entries inclui import|tests/entries/headers/ServicoTest.cpp|import/nfse/ImportaNFSe.h|tests/entries/headers/ServicoTest.cpp: a área entries inclui \"import/nfse/ImportaNFSe.h\""
  "teste de core alcança entries pelo apoio|tests/core/CenarioTest.cpp|support/Cenario.h|tests/core/CenarioTest.cpp: a área core inclui \"support/Cenario.h\" (por meio do apoio dos testes), da área entries"
  "ui inclui app|src/ui/Host.cpp|app/escrita/Comandos.h|src/ui/Host.cpp: a área ui inclui \"app/escrita/Comandos.h\", da área app"
  "pasta fora da ordem|src/novidade/Novo.cpp|core/Nucleo.h|src/novidade/Novo.cpp: a pasta não tem lugar na ordem das áreas"
  "include sem área|src/entries/headers/Solto.cpp|Inexistente.h|src/entries/headers/Solto.cpp: o include \"Inexistente.h\" não é de área conhecida")
foreach(wCaso IN LISTS wCasos)
  string(REPLACE "|" ";" wCampos "${wCaso}")
  list(GET wCampos 0 wNome)
  list(GET wCampos 1 wArquivo)
  list(GET wCampos 2 wInclude)
  list(GET wCampos 3 wRelato)
  arvore_ordenada("${wRaiz}")
  file(WRITE "${wRaiz}/${wArquivo}" "#pragma once\n#include <vector>\n  #  include \"${wInclude}\"\n")
  confere("${wNome}" "${wRaiz}" FALHA "${wRelato}")
endforeach()

file(REMOVE_RECURSE "${wRaiz}")
if(wFalhas)
  message(FATAL_ERROR "Verificação da direção entre áreas:${wFalhas}")
endif()
message(STATUS "Verificação da direção entre áreas: todos os casos conferem.")
