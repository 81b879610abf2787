// The warnings of one company's EFD file gathered by cause: a warning per product or per item
// becomes one line with the count and the command that mends it; the items of earlier companies
// stay as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/uAvisosExportacao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace AvisosExportacaoTest_ {

std::vector<std::string> Linhas(const TInconsistencias_KVT& l) { return l.LinhasExibicao(); }

TEST(AvisosExportacao, EachCauseBecomesOneLineWithItsCountAndCommandAndRepeatedTextsOneWithTheirCount) {
  TComponent wDono(nullptr);
  auto* l = new TInconsistencias_KVT(&wDono);
  l->Add_Informativo("Empresa 3: um aviso de outra empresa", true);  // before the company: kept as is
  const int wDesde = l->Count();
  const std::string wTitulo = "Empresa: 7 - Registro 0200 - Cadastro de produtos";
  for (const char* p : {"P1", "P2", "P3"})
    l->Add_Informativo(std::string("Cadastro de produtos - Produto único: 1, Produto: ") + p +
                           ", Descrição: X - Código do gênero do item não informado.",
                       wTitulo, true);
  for (const char* p : {"P1", "P2"})
    l->Add_Informativo(std::string("Produto: ") + p +
                           " - O preenchimento do campo NCM é obrigatório se o campo IND_ATIV do registro 0000 for "
                           "igual a “0” (zero) (industrial ou equiparado a industrial)!",
                       wTitulo, true);
  l->Add_Informativo("Obrigações de ICMS ST a recolher - Apuração do Sped Fiscal com valor a recolher. Não foi lançado "
                     "o imposto correspondente a PR no menu \"Lançamentos/Sped Fiscal/Ajustes de ICMS ST/E250: "
                     "obrigações do ICMS ST a recolher...\"",
                     "Empresa: 7 - Registro E250", true);
  for (int i = 0; i < 21; ++i) l->Add_Atencao("Lançamento de saída chave: 40 - CFOP sem conversão.");
  l->Add_Erro("Um erro só.");
  exportacao::AgrupaAvisosPorCausa(*l, wDesde, 7, 202403);
  EXPECT_EQ(Linhas(*l),
            (std::vector<std::string>{
                "Informativo: Empresa 3: um aviso de outra empresa",
                "Informativo: " + wTitulo +
                    " - 3 produto(s) sem gênero do item (0200 COD_GEN): rode \"escrita produtos alterar --empresa 7 "
                    "--codigo CÓDIGO --genero NN\" para cada um (os códigos em \"escrita produtos listar --empresa 7\").",
                "Informativo: " + wTitulo +
                    " - 2 produto(s) sem NCM, obrigatória na indústria (0200 COD_NCM): veja-os com \"escrita produtos "
                    "listar --empresa 7\" e importe de novo as notas que os trazem com a NCM.",
                "Informativo: Empresa: 7 - Registro E250 - Obrigações de ICMS ST a recolher - Apuração do Sped Fiscal "
                "com valor a recolher. Não foi lançado o imposto correspondente a PR: rode \"escrita empresa "
                "sped-icms-ipi --codigo 7 --desde 202403 --codigo-receita-st UF=COD\" e apure o mês de novo com "
                "\"escrita apurar icms-ipi --empresa 7\".",
                "Atenção: Lançamento de saída chave: 40 - CFOP sem conversão. (21 vezes)", "Erro: Um erro só."}));
  // The counts of each kind follow the lines.
  EXPECT_EQ(l->CountInformativo(), 4);
  EXPECT_EQ(l->CountAtencao(), 1);
  EXPECT_EQ(l->CountErros(), 1);
  // Nothing added since: nothing changes.
  exportacao::AgrupaAvisosPorCausa(*l, l->Count(), 7, 202403);
  EXPECT_EQ(l->Count(), 6);
}

// The gathering happens whichever way the company's export ends (the guard of the run).
TEST(AvisosExportacao, TheGuardGathersWhatWasAddedWhileItLived) {
  TComponent wDono(nullptr);
  auto* l = new TInconsistencias_KVT(&wDono);
  l->Add_Informativo("Participante: 1. Cidade não informada!", true);
  try {
    const exportacao::TAgrupaAvisosAoSair g(l, 2, 202401);
    l->Add_Informativo("Participante: 2. Cidade não informada!", true);
    l->Add_Informativo("Participante: 3. Cidade não informada!", true);
    throw Exception("fim");
  } catch (const Exception&) {
  }
  EXPECT_EQ(Linhas(*l), (std::vector<std::string>{
                            "Informativo: Participante: 1. Cidade não informada!",
                            "Informativo: 2 participante(s) sem cidade (0150 COD_MUN): importe de novo os documentos "
                            "que os trazem com o código do município."}));
  const exportacao::TAgrupaAvisosAoSair wNada(nullptr, 2, 202401);
}

}  // namespace AvisosExportacaoTest_
}  // namespace escrita
