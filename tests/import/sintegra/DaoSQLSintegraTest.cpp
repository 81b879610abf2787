// The datasets of the Sintegra export, opened as the driver opens them: movements left out stay
// unopened, product lines open empty when they are not exported, a destination state keeps its
// participants, an entry of model 21 reaches the register-50 dataset only, a cancelled exit has no
// product lines and no notes of an export operation, the export data follow their exit, and each
// dataset holds the selected companies' rows only.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/uUfDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/sintegra/ExportacaoSintegraTeste.h"
#include "import/sintegra/uDaoSQLSintegra.h"
#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDBMgr.h"
#include "import/stock/uExportacoesDBMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace DaoSQLSintegraTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;

class DaoSQLSintegra : public TExportacaoSintegraTeste {
protected:
  std::unique_ptr<teste::TCenarioLivros> FCenario;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmpresas = nullptr;

  void SetUp() override {
    TExportacaoSintegraTeste::SetUp();
    FCenario = std::make_unique<teste::TCenarioLivros>(FBanco.Conexao());
    Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81', BDCODCID = 4209102 where BDCODEMP in (7, 9)");
    RegistraParticipante(45, 42);  // SC
    RegistraParticipante(48, 35);  // SP
    Saida(25, 45, 0);
    Saida(26, 48, 0);
    Saida(27, 48, 2);  // cancelled
    Entrada(15, 45, 55);
    Entrada(16, 48, 21);  // communication: register 50 only
    ProdutosSaida(25);
    ProdutosSaida(27);
    FEmpresas = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmpresas->SetMultiplaSelecao(true);
    FEmpresas->SetSelecionados({cEmp});
  }
  void Saida(int prChave, int prPart, int prSituacao) {
    auto d = teste::TCenarioLivros::SaidaPadrao();
    d.Chave = prChave;
    d.Numero = std::to_string(prChave);
    d.Modelo = 55;
    d.Participante = prPart;
    d.Situacao = prSituacao;
    FCenario->Grava(d);
    // The screen types the month the document is booked in; the scenario leaves it to the test.
    Exec("update OKA_EMP_TMOVSAI set BDREFLAN = 202403 where BDREFLAN is null");
  }
  void Entrada(int prChave, int prPart, int prModelo) {
    auto d = teste::TCenarioLivros::DocumentoPadrao();
    d.Chave = prChave;
    d.Numero = std::to_string(prChave);
    d.Modelo = prModelo;
    d.Participante = prPart;
    FCenario->Grava(d);
    Exec("update OKA_EMP_TMOVENT set BDREFLAN = 202403 where BDREFLAN is null");
  }
  // One product line on each item of the exit, through the exit lines' manager.
  void ProdutosSaida(int prChave) {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    for (int wOrdem : {1, 2}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(cEmp);
      m->FN("BDCHAVE").SetAsInteger(prChave);
      m->FN("BDORDEM").SetAsInteger(wOrdem);
      m->FN("BDORDEMPRO").SetAsInteger(1);
      m->FN("BDCODPROD").SetAsInteger(2);
      m->FN("BDQTDITEM").SetAsFloat(1);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(wOrdem == 1 ? 1000 : 500));
      m->Post();
    }
  }
  std::unique_ptr<TDaoSQL> Dados(int prExportar, bool prNaoExporta = false) {
    return std::make_unique<TDaoSQL>(nullptr, 0, 2, prExportar, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                     FEmpresas, prNaoExporta, TDateTime());
  }
  // The keys of the rows of a dataset.
  static std::multiset<int> Chaves(TDAOFactory* prDAO) {
    std::multiset<int> w;
    for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) w.insert(prDAO->CampoInteiro("BDCHAVE"));
    return w;
  }
};

TEST_F(DaoSQLSintegra, EntriesOnlyOpenNoExitDataset) {
  auto d = Dados(1);
  d->GetLancamentos50(false, 0);
  d->GetLancamentos(false, 0);
  d->GetReducaoZ();
  EXPECT_EQ(d->GetDaoLan50SAI(), nullptr);
  EXPECT_EQ(d->GetDaoLanSAI(), nullptr);
  EXPECT_EQ(d->GetDaoLanProdutosSAI(), nullptr);
  EXPECT_EQ(d->GetOKA_EMP_TMOVSAIEXP(), nullptr);
  EXPECT_EQ(d->GetDaoLancCTR(), nullptr);
  EXPECT_EQ(d->GetOKA_EMP_TMOVTELCONV(), nullptr);
  EXPECT_EQ(d->GetOKA_EMP_TMOVSAIGRF(), nullptr);
  ASSERT_NE(d->GetDaoLan50ENT(), nullptr);
  EXPECT_EQ(d->GetDaoLan50ENT()->ClassName(), std::string("TLancamentoEntradaMGR"));
  ASSERT_NE(d->GetDaoLanProdutos(), nullptr);
}

TEST_F(DaoSQLSintegra, AModel21EntryIsInTheRegister50DatasetOnlyAndACancelledExitHasNoProductLines) {
  auto d = Dados(0);
  d->GetLancamentos50(false, 0);
  d->GetLancamentos(false, 0);
  // Two items a document: one register-50 row each (same CFOP and rates: grouped into one).
  EXPECT_EQ(Chaves(d->GetDaoLan50ENT()), (std::multiset<int>{15, 16}));
  EXPECT_EQ(Chaves(d->GetDaoLan()), (std::multiset<int>{15, 15}));
  EXPECT_EQ(Chaves(d->GetDaoLan50SAI()), (std::multiset<int>{25, 26, 27}));
  EXPECT_EQ(Chaves(d->GetDaoLanSAI()), (std::multiset<int>{25, 25, 26, 26, 27, 27}));
  // Product lines of the exits: the cancelled one has none.
  EXPECT_EQ(Chaves(d->GetDaoLanProdutosSAI()), (std::multiset<int>{25, 25}));
  // The register-50 sums: the two items of the exit.
  TDAOFactory* w50 = d->GetDaoLan50SAI();
  ASSERT_TRUE(w50->SearchKey("BDCODEMP;BDREFLAN;BDCHAVE", {Variant(cEmp), Variant(202403), Variant(25)}));
  EXPECT_EQ(w50->CampoMoeda("BDVLRCONTAB"), Currency(1500));
  EXPECT_EQ(w50->CampoTexto("BDSIGLAUF"), "SC");
}

TEST_F(DaoSQLSintegra, ADestinationStateKeepsItsParticipantsOnly) {
  auto d = Dados(0);
  d->GetLancamentos50(false, 35);
  d->GetLancamentos(false, 35);
  EXPECT_EQ(Chaves(d->GetDaoLan50SAI()), (std::multiset<int>{26, 27}));
  EXPECT_EQ(Chaves(d->GetDaoLan50ENT()), (std::multiset<int>{16}));
  EXPECT_EQ(Chaves(d->GetDaoLanSAI()), (std::multiset<int>{26, 26, 27, 27}));
  // The states of the run's participants, for one file per state.
  d->GetEstado(true);
  std::vector<std::string> wSiglas;
  for (d->GetEstadoDAO()->First(); !d->GetEstadoDAO()->Eof(); d->GetEstadoDAO()->Next())
    wSiglas.push_back(d->GetEstadoDAO()->CampoTexto("BDSIGLAUF"));
  EXPECT_EQ(wSiglas, (std::vector<std::string>{"SC", "SP"}));
}

TEST_F(DaoSQLSintegra, WithoutProductLinesToExportTheirDatasetsAreOpenAndEmpty) {
  auto d = Dados(0, true);
  d->GetLancamentos(false, 0);
  ASSERT_NE(d->GetDaoLanProdutosSAI(), nullptr);
  EXPECT_TRUE(d->GetDaoLanProdutosSAI()->Active());
  EXPECT_EQ(d->GetDaoLanProdutosSAI()->RecordCount(), 0);
  EXPECT_NE(d->GetDaoLanProdutosSAI()->FindField("BDCODPROD"), nullptr);
  EXPECT_EQ(d->GetDaoLanProdutos()->RecordCount(), 0);
}

TEST_F(DaoSQLSintegra, TheExportDataFollowTheirExitAndTheNotesOfAnOperationLeaveOutACancelledExit) {
  {
    TComponent wDono(nullptr);
    auto* x = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(&wDono, true, false);
    x->CommandText("select * from OKA_EMP_TMOVSAIEXP where 1 = 0");
    for (int c : {25, 26}) {
      x->Append();
      x->SetCODEMP(cEmp);
      x->SetCHAVE(c);
      x->SetORDEM(1);
      x->SetNUMDECLARACAO("DE" + std::to_string(c));
      x->Post();
    }
    auto* o = TOKA_EMP_TMOVEXPMGR::CreateMgr(&wDono, true);
    o->CommandText("select * from OKA_EMP_TMOVEXP where 1 = 0");
    o->Append();
    o->FN("BDCODEMP").SetAsInteger(cEmp);
    o->FN("BDCHAVE").SetAsInteger(1);
    o->FN("BDDATAEXP").SetAsDateTime(EncodeDate(2024, 3, 10));
    o->Post();
    auto* n = TOKA_EMP_TMOVEXPNFSAIMGR::CreateMgr(&wDono, true);
    n->CommandText("select * from OKA_EMP_TMOVEXPNFSAI where 1 = 0");
    int wOrdem = 0;
    for (int c : {25, 27}) {
      n->Append();
      n->SetCODEMP(cEmp);
      n->SetCHAVE(1);
      n->SetORDEM(++wOrdem);
      n->SetCODPROD(2);
      n->SetCHAVELANSAI(c);
      n->Post();
    }
  }
  auto d = Dados(0);
  d->GetLancamentos(false, 0);
  TDAOFactory* wSai = d->GetDaoLanSAI();
  TDAOFactory* wExp = d->GetOKA_EMP_TMOVSAIEXP();
  ASSERT_TRUE(wSai->SearchKey("BDCODEMP;BDREFLAN;BDCHAVE", {Variant(cEmp), Variant(202403), Variant(26)}));
  EXPECT_EQ(Chaves(wExp), std::multiset<int>{26});
  ASSERT_TRUE(wSai->SearchKey("BDCODEMP;BDREFLAN;BDCHAVE", {Variant(cEmp), Variant(202403), Variant(27)}));
  EXPECT_TRUE(Chaves(wExp).empty());

  // The operation of the month, its notes: the cancelled exit has none.
  TDAOFactory* wOp = d->GetLancREG85MovExp(cEmp, 202403, 31, 1);
  EXPECT_EQ(wOp->RecordCount(), 2);
  // The note with each of the exit's product lines of its product (two items of product 2).
  EXPECT_EQ(d->GetLancREG86MovExp(cEmp, 1, 25)->RecordCount(), 2);
  EXPECT_EQ(d->GetLancREG86MovExp(cEmp, 1, 27)->RecordCount(), 0);
  // Outside the days asked: none.
  EXPECT_EQ(d->GetLancREG85MovExp(cEmp, 202403, 31, 11)->RecordCount(), 0);
}

TEST_F(DaoSQLSintegra, EachDatasetHoldsTheSelectedCompaniesRowsOnly) {
  // The same exit under company 9.
  Exec("update TEMPRESAS set BDNOMREDUZEMP = 'Outra' where BDCODEMP = 9");
  auto d = Dados(0);
  FEmpresas->SetSelecionados({9});
  auto d9 = Dados(0);
  d9->GetEmpresas();
  d9->GetLancamentos50(false, 0);
  d9->GetLancamentos(false, 0);
  EXPECT_EQ(d9->GetEmpresa()->RecordCount(), 1);
  EXPECT_EQ(d9->GetEmpresa()->CampoInteiro("BDCODEMP"), 9);
  EXPECT_EQ(d9->GetDaoLan50SAI()->RecordCount(), 0);
  EXPECT_EQ(d9->GetDaoLanSAI()->RecordCount(), 0);
  EXPECT_EQ(d9->GetDaoLanProdutosSAI()->RecordCount(), 0);
  FEmpresas->SetSelecionados({9, cEmp});
  auto dAmbas = Dados(0);
  dAmbas->GetEmpresas();
  std::vector<int> wCodigos;
  for (dAmbas->GetEmpresa()->First(); !dAmbas->GetEmpresa()->Eof(); dAmbas->GetEmpresa()->Next())
    wCodigos.push_back(dAmbas->GetEmpresa()->CampoInteiro("BDCODEMP"));
  EXPECT_EQ(wCodigos, (std::vector<int>{cEmp, 9}));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

TEST_F(DaoSQLSintegra, ReadingsAreReadByTheDatesOfTheRangeAndDocumentsByWholeMonths) {
  {
    TComponent wDono(nullptr);
    auto* r = TOKA_EMP_TREDZMGR::CreateMGR(&wDono, true, false, false);
    r->CommandText("select * from OKA_EMP_TREDZ where 1 = 0");
    int wChave = 0;
    for (TDateTime wData : {EncodeDate(2023, 11, 14), EncodeDate(2023, 11, 15), EncodeDate(2024, 2, 10),
                            EncodeDate(2024, 2, 11)}) {
      r->Append();
      r->FN("BDCODEMP").SetAsInteger(cEmp);
      r->FN("BDCHAVE").SetAsInteger(++wChave);
      r->FN("BDDATAREDZ").SetAsDateTime(wData);
      r->Post();
    }
  }
  Exec("update OKA_EMP_TMOVSAI set BDREFLAN = 202311 where BDCHAVE = 25");
  Exec("update OKA_EMP_TMOVSAI set BDREFLAN = 202402 where BDCHAVE = 26");
  Exec("update OKA_EMP_TMOVSAI set BDREFLAN = 202403 where BDCHAVE = 27");
  TDaoSQL d(nullptr, 0, 2, 0, 0, EncodeDate(2023, 11, 15), EncodeDate(2024, 2, 10), FEmpresas, false, TDateTime());
  d.GetReducaoZ();
  EXPECT_EQ(Chaves(d.GetOKA_EMP_TREDZ()), (std::multiset<int>{2, 3}));
  EXPECT_EQ(d.GetOKA_EMP_TREDZ()->CampoMoeda("BDVLRISS"), Currency());
  ASSERT_NE(d.GetOKA_EMP_TREDZVARALIQ(), nullptr);
  d.GetLancamentos50(false, 0);
  EXPECT_EQ(Chaves(d.GetDaoLan50SAI()), (std::multiset<int>{25, 26}));
}

TEST_F(DaoSQLSintegra, ProductCodesComeFromTheRegistryAndTheMGTestNeedsAnEntryWithSTOfACompanyOfMG) {
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (7, '2', 'Produto', 'P-0002')");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (7, '3', 'Sem código', '')");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (9, '4', 'Outra', 'X')");
  TRegistros r(nullptr, 0, 2, 0, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), FEmpresas, false, TDateTime());
  r.FEmpAtu = cEmp;
  TDaoSQL* d = r.GetDaoSQL();
  d->GetCadPro();
  EXPECT_EQ(r.fGetCodigoProduto(2, 14), "P-0002");
  EXPECT_EQ(r.fGetCodigoProduto(2, 4), "0002");  // the last characters of a longer code
  EXPECT_EQ(r.fGetCodigoProduto(3, 14), "3");    // no output code: its own
  EXPECT_EQ(r.fGetCodigoProduto(4, 14), "4");    // another company's product is not this one's

  // The MG test: a company of MG and an entry item with ST.
  Exec("update or insert into TUF (BDCODUF, BDSIGLAUF) values (31, 'MG') matching (BDCODUF)");
  Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3106200, 'Belo Horizonte', 31) "
       "matching (BDCODCID)");
  d->GetEmpresas();
  d->GetLancamentos(false, 0);
  TDAOFactory* wEnt = d->GetDaoLan();
  wEnt->First();
  EXPECT_FALSE(r.GetValidaMG(wEnt));  // SC
  Exec("update TEMPRESAS set BDCODCID = 3106200, BDCODUF = 31 where BDCODEMP = 7");
  Exec("update OKA_EMP_TMOVENTITENS set BDVLRST = 10 where BDCODEMP = 7 and BDCHAVE = 15 and BDORDEM = 1");
  TRegistros r2(nullptr, 0, 2, 0, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), FEmpresas, false, TDateTime());
  r2.GetDaoSQL()->GetEmpresas();
  r2.GetDaoSQL()->GetLancamentos(false, 0);
  wEnt = r2.GetDaoSQL()->GetDaoLan();
  std::vector<int> wMG;  // the item orders that pass
  for (wEnt->First(); !wEnt->Eof(); wEnt->Next())
    if (r2.GetValidaMG(wEnt)) wMG.push_back(wEnt->CampoInteiro("BDORDEM"));
  EXPECT_EQ(wMG, std::vector<int>{1});
  // An exits dataset never passes it.
  wEnt = r2.GetDaoSQL()->GetDaoLanSAI();
  wEnt->First();
  EXPECT_FALSE(r2.GetValidaMG(wEnt));
}

}  // namespace DaoSQLSintegraTest_
}  // namespace escrita
