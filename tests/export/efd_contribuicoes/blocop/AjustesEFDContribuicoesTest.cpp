// The adjustments and exclusions of the EFD Contribuições and their consultations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/efd_contribuicoes/blocop/uAjustesEFDContribuicoes.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace AjustesEFDContribuicoesTest_ {

TEST(ContribuicoesAjustes, ConsultaEscondeTipoOuCodigoAusenteEMostraSemReceita) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  auto* wTipo = TOKA_BASE_TTABTIPOAJUEFDCMGR::CreateMgr(&wDono, true);
  wTipo->CommandText("select * from OKA_BASE_TTABTIPOAJUEFDC where 1 = 0");
  wTipo->Append();
  wTipo->SetCODTIPOREG(5);
  wTipo->SetDESCTIPOREG("Bloco P");
  wTipo->Post();
  auto* wCodigo = TOKA_BASE_TTABCODAJUEFDCMGR::CreateMgr(&wDono, true);
  wCodigo->CommandText("select * from OKA_BASE_TTABCODAJUEFDC where 1 = 0");
  wCodigo->Append();
  wCodigo->SetCODAJUEFDC(6);
  wCodigo->SetCODAJUEXP("06");
  wCodigo->SetDESCAJUEFDC("Redução automática");
  wCodigo->Post();

  auto* m = TOKA_EMP_TAJUSTEEFDCMGR::CreateMgr(&wDono, true);
  m->CommandText("select * from OKA_EMP_TAJUSTEEFDC where 1 = 0");
  struct TAjuste {
    int Emp, Chave, Tipo, Codigo, Ref;
  };
  for (const TAjuste& a : {TAjuste{1, 1, 5, 6, 202401}, TAjuste{1, 2, 5, 6, 202403}, TAjuste{1, 3, 9, 6, 202403},
                           TAjuste{1, 4, 5, 99, 202403}, TAjuste{2, 1, 5, 6, 202403}}) {
    m->Append();
    m->SetCODEMP(a.Emp);
    m->SetCHAVE(a.Chave);
    m->SetCODTIPOREG(a.Tipo);
    m->SetCODAJUEFDC(a.Codigo);
    m->SetREFERENCIA(a.Ref);
    m->SetVALOR(12.5);
    m->Post();
  }
  m->GetConsulta({{1}, 0, 0});
  std::vector<int> wChaves;
  for (m->First(); !m->Eof(); m->Next()) wChaves.push_back(m->GetCHAVE());
  EXPECT_EQ(wChaves, (std::vector<int>{2, 1}));  // newest reference first; types 9 and code 99 hidden
  m->GetConsulta({{1, 2}, 202402, 202403});
  EXPECT_EQ(m->RecordCount(), 2);
  EXPECT_EQ(m->FN("BDDESCAJUEFDC").AsString(), "Redução automática");

  c.ExecSQL("insert into OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDDESCPREV) values (1, 'Construção')");
  c.ExecSQL("insert into OKA_EMP_TAJUSTEEXCLUSAO (BDCODEMP, BDCHAVE, BDORDENATVPREV, BDREFERENCIA, BDVALOR) "
            "values (1, 1, 1, 202403, 10)");
  c.ExecSQL("insert into OKA_EMP_TAJUSTEEXCLUSAO (BDCODEMP, BDCHAVE, BDORDENATVPREV, BDREFERENCIA, BDVALOR) "
            "values (1, 2, 7, 202403, 10)");
  auto* e = TOKA_EMP_TAJUSTEEXCLUSAOMGR::CreateMgr(&wDono, false);
  e->GetConsulta({{1}, 0, 0});
  ASSERT_EQ(e->RecordCount(), 1);
  EXPECT_EQ(e->FN("BDDESCPREV").AsString(), "Construção");
}

}  // namespace AjustesEFDContribuicoesTest_
}  // namespace escrita::contribuicoes
