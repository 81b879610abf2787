// D195 observations and D197 adjustments: bindings, the import checks of a row and the review of an
// observation's adjustments.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TD195.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ObservacoesD195Test_ {

// Gives each D195 test a fresh database and an owner for its managers. FDono is destroyed before
// FBanco because it is declared later.
class ObservacoesFixture_D195 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  static std::vector<std::string> Mensagens(TInconsistencias_KVT& prLista) {
    std::vector<std::string> w;
    for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }
  // Posts one observation for company 1. The company is fixed, so rows written to two managers
  // through this helper differ in the passed values alone. The name and the document key are left
  // for the caller to fill.
  static void Observacao(TOKA_EMP_TD195PADRAOMGR* o, int prChave, int prOrdem, int prObs, const std::string& prTexto) {
    o->Append();
    o->SetCODEMP(1);
    o->SetCHAVE(prChave);
    o->SetORDEMOBS(prOrdem);
    o->SetCODOBS(prObs);
    o->SetDESCCOMPL(prTexto);
    o->Post();
  }
};

}  // namespace ObservacoesD195Test_

using namespace ObservacoesD195Test_;

TEST_F(ObservacoesFixture_D195, BindingsOwnTheirAdjustmentsAndStageOutgoingRows) {
  auto* e = TOKA_EMP_TD195ENTMGR::CreateMGR(FDono.get(), true, true);
  EXPECT_EQ(e->GetTableName(), "OKA_EMP_TD195ENT");
  ASSERT_NE(e->GetDAOOutrasObrigacoesTributaveis(), nullptr);
  EXPECT_EQ(e->GetDAOOutrasObrigacoesTributaveis()->GetTableName(), "OKA_EMP_TD197ENT");
  // The child found by class name must be the very object the getter returns. Two instances would
  // split the adjustments, with rows added through one not seen through the other.
  EXPECT_EQ(e->GetDaoAgregado("Toka_emp_tD197entMGR"), e->GetDAOOutrasObrigacoesTributaveis());
  EXPECT_EQ(e->GetTipoAgregacaoTreeView(), 2);
  // The review messages quote the observation's name from the row itself, so an import binding has
  // to carry this column.
  ASSERT_NE(e->FindField("bdNOMEOBS"), nullptr);
  ASSERT_NE(e->FindField("BDCNPJTER"), nullptr);
  // The staging flag given to the observation manager also reaches the adjustment manager it
  // creates, so parent and child rows are staged together.
  auto* s = TOKA_EMP_TD195SAIMGR::CreateMGR(FDono.get(), true, true, true);
  EXPECT_EQ(s->GetTableName(), "TMP_OKA_EMP_TD195SAI_TEMP");
  EXPECT_EQ(s->GetDAOOutrasObrigacoesTributaveis()->GetTableName(), "TMP_OKA_EMP_TD197SAI_TEMP");
  // Outside imports the rows are kept in memory.
  auto* m = TOKA_EMP_TD195SAIMGR::CreateMGR(FDono.get(), true, false);
  EXPECT_EQ(m->GetTableName(), "OKA_EMP_TD195SAI");
  // The exits commit copies the staged rows.
  auto* q = TDAOFactory::CriaDAO<TDAOFactory>(FDono.get(), "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  q->CommandText("select count(*) as N from TCOMMIT_IMP_SAIDA_TABELAS where BDTABELA in "
                 "('OKA_EMP_TD195SAI', 'OKA_EMP_TD197SAI')");
  EXPECT_EQ(q->FieldByName("N").AsInteger(), 2);
  const std::string wSQL = s->GetSQLInconsistencias();
  // Observations are read with inconsistency type 10 and their adjustments with 11, which keeps
  // the two kinds apart in the query.
  EXPECT_NE(wSQL.find("I.BDTIPOINCON = 10"), std::string::npos);
  EXPECT_NE(s->GetDAOOutrasObrigacoesTributaveis()->GetSQLInconsistencias().find("I.BDTIPOINCON = 11"),
            std::string::npos);
}

TEST_F(ObservacoesFixture_D195, ObservationWithoutCodeAndAlreadyStoredComparesTheText) {
  auto* o = TOKA_EMP_TD195ENTMGR::CreateMGR(FDono.get(), true, true);
  auto* x = TOKA_EMP_TD195ENTMGR::CreateMGR(FDono.get(), true, false);
  Observacao(x, 15, 1, 30, "texto A");
  o->SetDaoD195Existentes(x);
  // The stored row is observation 30 with "texto A". Code 0 with that text is reported as missing
  // and not as stored; 30 with "texto B" passes; 30 with "texto A" is a duplicate. Code and text
  // both have to match.
  struct {
    int Obs;
    const char* Texto;
    std::vector<std::string> Esperadas;
  } wCasos[] = {
      {0, "texto A", {"D195 - chave '15', ordem '1': observação não informada."}},
      {30, "texto B", {}},
      {30, "texto A", {"D195 existente: chave - '15', Observação 30 - 'Obs trinta'."}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Texto) + std::to_string(k.Obs));
    while (!o->IsEmpty()) o->Delete();
    Observacao(o, 15, 1, k.Obs, k.Texto);
    // Reopens the posted row to add what the helper does not fill: the name quoted by the
    // duplicate message and the document key that the other messages carry.
    o->Edit();
    o->FieldByName("bdNOMEOBS").SetAsString("Obs trinta");
    o->SetChaveSped("CTE-1");
    o->Post();
    TInconsistencias_KVT wLista(nullptr);
    o->GetInconsistenciaRegistroDAO(&wLista);
    EXPECT_EQ(Mensagens(wLista), k.Esperadas);
    // The two kinds of finding are recognised by different data: a duplicate by its category, a
    // faulty row by the key of the document it came from.
    for (const auto& i : wLista.Itens())
      if (i.FMensagem.find("existente") != std::string::npos) {
        EXPECT_EQ(i.FCategoria, ciRegistroDuplicado);
      } else {
        EXPECT_EQ(i.FChaveDocumento, "CTE-1");
      }
  }
}

TEST_F(ObservacoesFixture_D195, AdjustmentWithoutProductIsNeverAnInconsistentProduct) {
  auto* a = Toka_emp_tD197saiMGR::CreateMGR(FDono.get(), true, true);
  // Mark 6 matters just when there is a product. Products 0 and -1 both mean none and pass despite
  // the mark; product 5 is reported with "6" and passes with "0".
  struct {
    int Produto;
    const char* Inconsistente;
    bool Aviso;
  } wCasos[] = {{0, "6", false}, {5, "6", true}, {5, "0", false}, {-1, "6", false}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Produto);
    while (!a->IsEmpty()) a->Delete();
    a->Append();
    a->SetCODEMP(1);
    a->SetCHAVE(15);
    a->SetORDEMOBS(1);
    a->SetORDEMOUTOBR(2);
    a->SetCODPROD(k.Produto);
    a->FieldByName("BDINCONSISTENTE").SetAsString(k.Inconsistente);
    a->Post();
    TInconsistencias_KVT wLista(nullptr);
    a->GetInconsistenciaRegistroDAO(&wLista);
    if (k.Aviso)
      EXPECT_EQ(Mensagens(wLista), std::vector<std::string>{"D197 - chave '15', ordem da obs. '1', ordem '2': produto "
                                                            "não existente na base ou inconsistente!"});
    else
      EXPECT_TRUE(wLista.Itens().empty());
  }
  // An adjustment already stored (same observation order and adjustment code).
  auto* x = Toka_emp_tD197saiMGR::CreateMGR(FDono.get(), true, false);
  x->Append();
  x->SetCODEMP(1);
  x->SetCHAVE(15);
  x->SetORDEMOBS(1);
  // The stored adjustment has order 1 and the row under test has order 2. They still match,
  // because this order is not compared.
  x->SetORDEMOUTOBR(1);
  x->SetCODAJU(44);
  x->Post();
  a->SetDaoD197Existentes(x);
  // Reuses the row left by the last case, which still carries mark 6. Setting the product to 0
  // keeps the product message away, so the duplicate is the single finding.
  a->Edit();
  a->SetCODPROD(0);
  a->SetCODAJU(44);
  // The stored row has neither this observation code nor the text code set below. Both serve the
  // message, while the match goes by adjustment key 44.
  a->SetCODOBS(30);
  a->FieldByName("bdCODAJUPAD").SetAsString("SP10090718");
  a->Post();
  TInconsistencias_KVT wLista(nullptr);
  a->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(Mensagens(wLista),
            std::vector<std::string>{"D197 existente: chave - '15', Observação 30, Ajuste 'SP10090718'."});
}

TEST_F(ObservacoesFixture_D195, ReviewOfAnObservationsAdjustments) {
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_D197", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* o = TOKA_EMP_TD195ENTMGR::CreateMGR(FDono.get(), true, true);
  // The handler looks at two levels, first the observation and then its adjustments. The test
  // fills them one at a time, and each empty level gives the same dialog and no screen.
  Toka_emp_tD197PadraoMGR::ClickD197(FDono.get(), o);  // the observation has no row
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  Observacao(o, 15, 1, 30, "");
  Toka_emp_tD197PadraoMGR::ClickD197(FDono.get(), o);  // no adjustment under it
  ASSERT_EQ(wResp.Dialogos().size(), 2u);
  EXPECT_TRUE(wPedidos.empty());
  auto* a = o->GetDAOOutrasObrigacoesTributaveis();
  a->Append();
  // Repeats company 1, key 15 and order 1 of the observation, so the adjustment lies under the
  // master's current row.
  a->SetCODEMP(1);
  a->SetCHAVE(15);
  a->SetORDEMOBS(1);
  a->SetORDEMOUTOBR(1);
  a->Post();
  Toka_emp_tD197PadraoMGR::ClickD197(FDono.get(), o);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, a);
  // Withdraws the recorder, which refers to the local wPedidos, before that vector goes out of
  // scope.
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_D197", nullptr);
}
