// Analytic rows C190 and C850 of an item line: totals given back to the item screen and the CST
// check of an import review.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC190.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/headers/Observacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace AnaliticosC190Test_ {

class AnaliticosFixture_C190 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Numerico_Padrao_KVT* FBase = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FValor = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FBaseST = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Percentual_Padrao_KVT* FAliq = new TEdit_Percentual_Padrao_KVT(FDono.get());
  TEdit_Percentual_Padrao_KVT* FRed = new TEdit_Percentual_Padrao_KVT(FDono.get());

  TOKA_EMP_TC190ENTMGR* C190() {
    auto* c = TOKA_EMP_TC190ENTMGR::CreateMgr(FDono.get(), true, false);
    c->SetEditBASEICMS(FBase);
    c->SetEditVLRICMS(FValor);
    c->SetEditALIQICMS(FAliq);
    c->SetEditREDBCICMS(FRed);
    c->SetEditBASEICMSST(FBaseST);
    FBase->SetVale(Currency::Parse("77"));
    FValor->SetVale(Currency::Parse("7"));
    FAliq->SetVale(Currency::Parse("5"));
    return c;
  }
  template <class T>
  void Linha(T* c, int prCodigo, double prAliq, double prBase, double prValor, int prCST = 0) {
    c->Append();
    c->SetCODEMP(1);
    c->SetCHAVE(15);
    c->SetORDEM(1);
    c->SetCODIGO(prCodigo);
    c->SetCODCSTICMS(prCST);
    c->SetALIQICMS(prAliq);
    c->SetVLRBCICMS(prBase);
    c->SetVLRICMS(prValor);
    c->Post();
  }
};

}  // namespace AnaliticosC190Test_

using namespace AnaliticosC190Test_;

TEST_F(AnaliticosFixture_C190, TotalsGivenBackToTheItemLine) {
  {  // no rows: rate 0 and recomputing the value again; base and value untouched
    auto* c = C190();
    c->SetValoresTotaisParaLancamento();
    EXPECT_EQ(FAliq->GetValorCurr(), Currency());
    EXPECT_EQ(FAliq->GetEditVlrResultado(), FValor);
    EXPECT_EQ(FRed->GetEditVlrResultado(), FValor);
    EXPECT_EQ(FBase->GetValorCurr(), Currency::Parse("77"));
    EXPECT_EQ(FValor->GetValorCurr(), Currency::Parse("7"));
  }
  {  // one row at 18
    auto* c = C190();
    Linha(c, 1, 18, 100, 18);
    c->SetValoresTotaisParaLancamento();
    EXPECT_EQ(FAliq->GetValorCurr(), Currency(18));
    EXPECT_EQ(FBase->GetValorCurr(), Currency(100));
    EXPECT_EQ(FValor->GetValorCurr(), Currency(18));
    EXPECT_EQ(FAliq->GetEditVlrResultado(), nullptr);
  }
  {  // rows at 12 and 18: rate 0, sums, a typed rate recomputes nothing; a disabled ST edit is kept
    auto* c = C190();
    FBaseST->SetVale(Currency(3));
    FBaseST->SetEnabled(false);
    Linha(c, 1, 12, 100, 12);
    Linha(c, 2, 18, 50, 9);
    c->SetValoresTotaisParaLancamento();
    EXPECT_EQ(FAliq->GetValorCurr(), Currency());
    EXPECT_EQ(FBase->GetValorCurr(), Currency(150));
    EXPECT_EQ(FValor->GetValorCurr(), Currency(21));
    EXPECT_EQ(FAliq->GetEditVlrResultado(), nullptr);
    EXPECT_EQ(FRed->GetEditVlrResultado(), nullptr);
    EXPECT_EQ(FBaseST->GetValorCurr(), Currency(3));
  }
}

TEST_F(AnaliticosFixture_C190, TotalFieldIsExactAndLeavesTheFirstRow) {
  auto* c = C190();
  EXPECT_EQ(c->GetTotalField("BDVLRBCICMS"), Currency());
  Linha(c, 1, 0, 10.005, 0);
  Linha(c, 2, 0, 20.005, 0);
  Linha(c, 3, 0, 0.001, 0);
  EXPECT_EQ(c->GetTotalField("BDVLRBCICMS"), Currency::Parse("30,011"));
  EXPECT_EQ(c->GetCODIGO(), 1);
  EXPECT_TRUE(c->isEntrada());
  std::unique_ptr<TOKA_EMP_TC190SAIMGR> s(TOKA_EMP_TC190SAIMGR::CreateMgr(nullptr, false, false));
  EXPECT_FALSE(s->isEntrada());
  EXPECT_EQ(s->GetIndiceEspecialImportacao(), "BDCODEMP;BDCHAVE;BDORDEM;BDCODIGO");
}

TEST_F(AnaliticosFixture_C190, UnknownCstGivesOneWarningAndCstZeroNone) {
  // 9999 is no code of the official table; 1 is its "000".
  struct {
    bool C850;
    int CST;
    const char* Mensagem;
  } wCasos[] = {
      {false, 9999, "C190 - chave '15', codigo '1': CST não existente na base ou inconsistente!"},
      {false, 0, nullptr},
      {false, 1, nullptr},
      {true, 9999, "C850 - chave '15', codigo '1': CST não existente na base ou inconsistente!"},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.CST);
    TInconsistencias_KVT wLista(nullptr);
    if (k.C850) {
      auto* c = TOKA_EMP_TC850SAIMGR::CreateMgr(FDono.get(), true, false, true);
      Linha(c, 1, 18, 100, 18, k.CST);
      c->GetInconsistenciaRegistroDAO(&wLista);
    } else {
      auto* c = TOKA_EMP_TC190ENTMGR::CreateMgr(FDono.get(), true, true);
      Linha(c, 1, 18, 100, 18, k.CST);
      c->Edit();
      c->SetChaveSped("NFE-9");
      c->Post();
      c->GetInconsistenciaRegistroDAO(&wLista);
    }
    int wCST = 0;
    for (const auto& i : wLista.Itens())
      if (i.FMensagem.find("CST") != std::string::npos) {
        ++wCST;
        EXPECT_EQ(i.FMensagem, k.Mensagem);
        EXPECT_EQ(i.FChaveDocumento, k.C850 ? "" : "NFE-9");
      }
    EXPECT_EQ(wCST, k.Mensagem ? 1 : 0);
  }
}

// The review of an item's C190 rows: nothing to show is said, otherwise the grid opens with them.
TEST_F(AnaliticosFixture_C190, ReviewShowsTheItemsRowsOrSaysThereIsNothing) {
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_C190", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* i = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true);
  TOKA_EMP_TC190ENTMGR::ClickC190(FDono.get(), i);  // no C190 manager under the item
  auto* c = TOKA_EMP_TC190ENTMGR::CreateMgr(i, true, true);
  i->AddAggregateDAO(c);
  TOKA_EMP_TC190ENTMGR::ClickC190(FDono.get(), i);  // the item has no row
  ASSERT_EQ(wResp.Dialogos().size(), 2u);
  EXPECT_EQ(wResp.Dialogos()[1].FMensagem, "Não há dados a serem importados!");
  i->Append();
  i->SetCODEMP(1);
  i->SetCHAVE(15);
  i->SetORDEM(1);
  i->Post();
  Linha(c, 1, 18, 100, 18);
  TOKA_EMP_TC190ENTMGR::ClickC190(FDono.get(), i);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, c);
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_C190", nullptr);
}

TEST_F(AnaliticosFixture_C190, NewC850RowsTakeTheirCodeFromTheServer) {
  // A stored row of the company with code 40: new codes lie above it.
  FBanco.Conexao().ExecSQL(
      "insert into OKA_EMP_TC850SAI (BDCODEMP, BDCHAVE, BDORDEM, BDCODIGO) values (1, 14, 1, 40)");
  auto* c = TOKA_EMP_TC850SAIMGR::CreateMgr(FDono.get(), true, false, false);
  c->CommandText("select * from OKA_EMP_TC850SAI where BDCODEMP = 1 and BDCHAVE = 15");
  int wCodigos[2] = {0, 0};
  for (int& wCodigo : wCodigos) {
    c->Append();
    c->SetCODEMP(1);
    c->SetCHAVE(15);
    c->SetORDEM(1);
    c->SetCodigoServidor();
    wCodigo = c->GetCODIGO();
    c->Post();
  }
  EXPECT_GT(wCodigos[0], 40);
  EXPECT_GT(wCodigos[1], wCodigos[0]);
  // A code already given is kept.
  c->Append();
  c->SetCODEMP(1);
  c->SetCHAVE(15);
  c->SetORDEM(1);
  c->SetCODIGO(7);
  c->SetCodigoServidor();
  EXPECT_EQ(c->GetCODIGO(), 7);
  c->Cancel();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TC850SAI where BDCHAVE = 15").AsInt64Def(), 2);
}

TEST_F(AnaliticosFixture_C190, ObservationRegistryComesFromTheConsultationList) {
  auto* c = TOKA_EMP_TC190ENTMGR::CreateMgr(FDono.get(), true, false);
  // Without a consultation list there is none to bind.
  c->SetDAOObsExistentes(Variant(1), TTextoSQL());
  EXPECT_EQ(c->GetDAOObservacao(), nullptr);
  TObjListaDAOConsulta wLista(FDono.get());
  c->SetObjListaDaoConsulta(&wLista);
  c->SetDAOObsExistentes(Variant(1), TTextoSQL());
  ASSERT_NE(c->GetDAOObservacao(), nullptr);
  // The same registry object of the list is shared.
  auto* d = TOKA_EMP_TC190ENTMGR::CreateMgr(FDono.get(), true, false);
  d->SetObjListaDaoConsulta(&wLista);
  d->SetDAOObsExistentes(Variant(1), TTextoSQL());
  EXPECT_EQ(d->GetDAOObservacao(), c->GetDAOObservacao());
}

TEST_F(AnaliticosFixture_C190, BindingsOfTheEntriesAndTheStagedTablesOfExits) {
  // The incoming structure, with its review columns, opens also outside an import; all rows load
  // on the editing module.
  auto* e = TOKA_EMP_TC190ENTMGR::CreateMgr(FDono.get(), true, false);
  EXPECT_EQ(e->GetTypePost(), tpMemory);
  EXPECT_EQ(e->GetOrderField(), "BDCODIGO");
  EXPECT_TRUE(e->GetCarregaTodosRegistrosCadastro());
  EXPECT_NE(e->FindField("bdNOMEOBS"), nullptr);
  EXPECT_NE(e->FindField("bdCHAVESPED"), nullptr);
  auto* s = TOKA_EMP_TC190SAIMGR::CreateMgr(FDono.get(), true, false);
  EXPECT_TRUE(s->GetCarregaTodosRegistrosCadastro());
  EXPECT_EQ(s->FindField("bdNOMEOBS"), nullptr);
  EXPECT_NE(TOKA_EMP_TC190SAIMGR::CreateMgr(FDono.get(), false, true)->FindField("bdNOMEOBS"), nullptr);

  // Bulk mode: the session table is named once, and staged rows go to it.
  auto* sb = TOKA_EMP_TC190SAIMGR::CreateMgr(FDono.get(), false, true, true);
  auto* cb = TOKA_EMP_TC850SAIMGR::CreateMgr(FDono.get(), false, false, true, true);
  EXPECT_EQ(sb->GetTableName(), "TMP_OKA_EMP_TC190SAI_TEMP");
  EXPECT_EQ(sb->GetTableNamePhysicist(), "OKA_EMP_TC190SAI");
  EXPECT_EQ(cb->GetTableName(), "TMP_OKA_EMP_TC850SAI_TEMP");
  EXPECT_EQ(cb->GetPacketRecords(), 2000);
  sb->SetSessaoImp(81);
  sb->Append();
  sb->SetCODEMP(1);
  sb->SetCHAVE(5);
  sb->SetORDEM(1);
  sb->SetCODIGO(1);
  sb->SetSESSAO(81);
  sb->Post();
  sb->CommitRetanning();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TC190SAI_TEMP where BDSESSAO = 81").AsInt64Def(),
            1);

  // The review listing of the session's C190 findings.
  FBanco.Conexao().ExecSQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (81, 1, 5)");
  FBanco.Conexao().ExecSQL(
      "insert into TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO) values (901, 1, 901, 'CST')");
  FBanco.Conexao().ExecSQL("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, "
                           "BDTIPOINCON, BDCODINCONSISTENCIA) values (81, 1, 5, 1, 2, 15, 901)");
  auto wLinhas = FBanco.Conexao().ConsultaSQL(sb->GetSQLInconsistencias());
  ASSERT_EQ(wLinhas.size(), 1u);
  EXPECT_EQ(wLinhas[0][4].AsInt64Def(), 2);
  EXPECT_EQ(wLinhas[0][5].AsStringDef(), "C190 - Chave 5, código 2: CST");

  // The C850 key with the row's values: consecutive blocks of the company.
  const int k1 = cb->GetChaveServidor(1, 0, 1, 7, 3);
  EXPECT_EQ(cb->GetChaveServidor(1, 0, 2, 7, 3), k1 + 2);
}
