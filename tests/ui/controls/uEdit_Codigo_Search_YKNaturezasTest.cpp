// The natures-of-income lists of the code-search edit: the R-4010 natures, and the natures of an
// entry's withholding, read from the revenue code and the withholding's participant and direction.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/Forms.h"
#include "support/BancoTeste.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {
namespace uEdit_Codigo_Search_YKNaturezasTest {

std::set<int> Naturezas(TDAOFactory* prDao) {
  std::set<int> w;
  for (prDao->First(); !prDao->Eof(); prDao->Next()) w.insert(prDao->FieldByName("BDCODNATREND").AsInteger());
  return w;
}

TEST(EditCodigoSearchYKNaturezas, ListasPorTipoDeEventoEPelaRetencao) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  for (const char* t : {"(17, 'Pessoa física')", "(18, 'Pessoa jurídica')", "(19, 'Recursos recebidos')"})
    c.ExecSQL(std::string("insert into OKA_REINF_TIPO_EVT values ") + t);
  struct TNat {
    int Codigo, Tipo;
    const char* Receita;
  };
  const TNat cNaturezas[] = {{1, 17, "'0588'"}, {2, 18, "'1708'"}, {3, 19, "'3208'"}, {4, 17, "null"}};
  for (const TNat& n : cNaturezas)
    c.ExecSQL("insert into OKA_BASE_TNATREND (BDCODNATREND, BDDESC, BDCODTIPO, BDCODRECEITA, BDTRIB) values (" +
              std::to_string(n.Codigo) + ", 'N', " + std::to_string(n.Tipo) + ", " + n.Receita + ", 'IR')");
  c.ExecSQL("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (1, 'IRRF', '1708')");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS) values (9, 'Empresa', '12.345.678/0001-95', 30)");

  TForm wTela(nullptr);
  // R-4010: natures of type 17 only.
  auto* w4010 = new TEdit_Codigo_Search_YK(&wTela);
  w4010->SetTipoCodigoYK(tcNaturezaRend4010);
  w4010->CreateSearchComponent();
  EXPECT_EQ(Naturezas(w4010->SearchComponent()->Pesquisa("")), (std::set<int>{1, 4}));

  // The withholding of a service received from a legal person: the revenue code's natures of type 18.
  TComponent wDono(nullptr);
  auto* wReceita = TSQLMGR::CreateMgr(&wDono);
  wReceita->CommandText("select * from TCODREC where BDCODREC = 1");
  auto* wTerceiro = TSQLMGR::CreateMgr(&wDono);
  wTerceiro->CommandText("select * from TTERCEIRO where BDCODTER = 9");
  auto* wRetencao = TRetencaoServicoMGR::CreateMgr(&wDono, false);
  wRetencao->SetDAOTerceiroNatRend(wTerceiro);
  wRetencao->SetTipoMovimentoNatRend(static_cast<TTipoLancamentoYK>(0));
  auto* wNat = new TEdit_Codigo_Search_YK(&wTela);
  wNat->SetHint("IR");
  wNat->SetTipoCodigoYK(tcNaturezaRend);
  wNat->SetListaObjetos({wReceita, wRetencao});
  wNat->CreateSearchComponent();
  EXPECT_EQ(Naturezas(wNat->SearchComponent()->Pesquisa("")), (std::set<int>{2}));
  // An exit: the natures of type 19 (none for this revenue code).
  wRetencao->SetTipoMovimentoNatRend(static_cast<TTipoLancamentoYK>(1));
  EXPECT_TRUE(wNat->SearchComponent()->Pesquisa("")->IsEmpty());
  // The objects handed over stay the caller's, and one freed leaves the edit's list.
  delete wTerceiro;
  EXPECT_EQ(wRetencao->GetDAOTerceiroNatRend(), nullptr);
  delete wReceita;
  EXPECT_EQ(wNat->ListaObjetos().size(), 1u);
}

}  // namespace uEdit_Codigo_Search_YKNaturezasTest
}  // namespace escrita
