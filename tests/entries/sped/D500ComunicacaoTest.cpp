// D500 data of communication entries and their billed terminals (D530) on copies of the template
// database: the model 62 rules of the consumption class, the model 62 group written as Null when its
// controls are missing or disabled, the two accessors of the payment form, the complementary
// information check of imported rows, the copy of staged exit rows (D500 before D530, every column,
// orphans emptied, failures reported) and the listing of the session's D500 inconsistencies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/uSessaoImportacaoPadraoKVT.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TD530SAIDBMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"

using namespace escrita;

namespace d500comunicacao_test {

class D500Comunicacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TComponent> FTelaSaida = std::make_unique<teste::TfrLancamentoSaida>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  TEdit FEmp{nullptr}, FChave{nullptr}, FHash{nullptr}, FSerie{nullptr}, FNumero{nullptr};
  TEdit_Codigo_Search_KVT FClasse{nullptr}, FInfCom{nullptr};
  TComboBox_Loockup_Padrao_KVT FModelo{nullptr};
  TComboBox FFinalidade{nullptr}, FFaturamento{nullptr}, FPagamento{nullptr}, FModeloRef{nullptr};
  TEdit_Numerico_Padrao_KVT FDeducoes{nullptr};
  TMaskEdit FChaveDFe{nullptr};
  TEdit_Date_Padrao_KVT FMes{nullptr};

  void SetUp() override {
    FEmp.SetText("1");
    FChave.SetText("10");
    for (int m : {21, 22, 62}) FModelo.AddItemChave("Modelo " + std::to_string(m), Variant(m));
    for (TComboBox* c : {&FFinalidade, &FFaturamento, &FPagamento, &FModeloRef})
      for (const char* i : {"Zero", "Um", "Dois", "Três"}) c->Items()->Add(i);
    FChaveDFe.SetEditMask("9999 9999 9999 9999 9999 9999 9999 9999 9999 9999 9999;1;_");
    FMes.SetReferencia(true);
  }

  template <class M>
  M* Liga(M* prMgr) {
    prMgr->setEditCODEMP(&FEmp);
    prMgr->setEditCHAVE(&FChave);
    prMgr->CODCONS_MGR = &FClasse;
    prMgr->SetORDEMINFCOM_MGR(&FInfCom);
    prMgr->SetModelo(&FModelo);
    prMgr->SetFinalidade_MGR(&FFinalidade);
    prMgr->SetTP_faturamento_MGR(&FFaturamento);
    prMgr->SetForma_pagamento_MGR(&FPagamento);
    prMgr->SetDocRef_modelo_MGR(&FModeloRef);
    prMgr->SetValor_deducoes_MGR(&FDeducoes);
    prMgr->SetDocRef_chaveDFe_MGR(&FChaveDFe);
    prMgr->SetDocRef_hash_MGR(&FHash);
    prMgr->SetDocRef_serie_MGR(&FSerie);
    prMgr->SetDocRef_numero_MGR(&FNumero);
    prMgr->SetDocRef_referencia_MGR(&FMes);
    return prMgr;
  }
  TOKA_EMP_TD500SAIDBMGR* Saida(TComponent* prDono) {
    return Liga(TOKA_EMP_TD500SAIDBMGR::CreateMgr(prDono, true));
  }
  TOKA_EMP_TD500ENTDBMGR* Entrada(TComponent* prDono) {
    return Liga(TOKA_EMP_TD500ENTDBMGR::CreateMgr(prDono, true));
  }
};

TEST_F(D500Comunicacao, ClasseDeConsumoDoModelo62ConformeATela) {
  struct Caso {
    bool TelaSaida;
    int Modelo;
    Variant Cons, Cons62;
  };
  // Stored: BDCODCONS 5. The class edit holds 7.
  for (const Caso& c : {Caso{true, 62, Variant(), Variant(7)}, Caso{false, 62, Variant(5), Variant(7)},
                        Caso{true, 21, Variant(7), Variant()}, Caso{false, 22, Variant(7), Variant()}}) {
    Exec("delete from OKA_EMP_TD500SAI");
    Exec("insert into OKA_EMP_TD500SAI (BDCODEMP, BDCHAVE, BDCODCONS, BDCODCONS62) values (1, 10, 5, 9)");
    auto* M = Saida(c.TelaSaida ? FTelaSaida.get() : FDono.get());
    M->CommandText("select * from OKA_EMP_TD500SAI where BDCODEMP = 1 and BDCHAVE = 10");
    FModelo.SetKeyValue(Variant(c.Modelo));
    FClasse.SetText("7");
    M->SetDados();
    M->Post();
    const std::string wCaso = std::to_string(c.Modelo) + (c.TelaSaida ? " saída" : " outra");
    EXPECT_EQ(M->FieldByName("BDCODCONS").IsNull(), c.Cons.IsNull()) << wCaso;
    if (!c.Cons.IsNull()) {
      EXPECT_EQ(M->FieldByName("BDCODCONS").AsInteger(), c.Cons.AsInteger()) << wCaso;
    }
    EXPECT_EQ(M->FieldByName("BDCODCONS62").IsNull(), c.Cons62.IsNull()) << wCaso;
    if (!c.Cons62.IsNull()) {
      EXPECT_EQ(M->GetClasse(), c.Cons62.AsInteger()) << wCaso;
    }
  }
  // An empty class edit leaves both columns as they were.
  Exec("delete from OKA_EMP_TD500SAI");
  auto* M = Saida(FTelaSaida.get());
  FModelo.SetKeyValue(Variant(62));
  FClasse.Clear();
  M->SetDados();
  EXPECT_TRUE(M->FieldByName("BDCODCONS").IsNull());
  EXPECT_TRUE(M->FieldByName("BDCODCONS62").IsNull());
}

TEST_F(D500Comunicacao, ClasseComumSoMostradaNaTelaDeSaidas) {
  Exec("insert into OKA_EMP_TD500ENT (BDCODEMP, BDCHAVE, BDCODCONS) values (1, 10, 5)");
  Exec("insert into OKA_EMP_TD500SAI (BDCODEMP, BDCHAVE, BDCODCONS, BDCODCONS62) values (1, 10, 5, 8)");
  FModelo.SetKeyValue(Variant(21));
  auto* E = Entrada(FDono.get());
  E->CommandText("select * from OKA_EMP_TD500ENT where BDCODEMP = 1 and BDCHAVE = 10");
  E->CarregarDados();
  EXPECT_EQ(FClasse.Text(), "");
  auto* S = Saida(FTelaSaida.get());
  S->CommandText("select * from OKA_EMP_TD500SAI where BDCODEMP = 1 and BDCHAVE = 10");
  S->CarregarDados();
  EXPECT_EQ(FClasse.Text(), "5");
  // A model 62 entry shows its own class, and its referenced month as typed.
  Exec("update OKA_EMP_TD500SAI set BDDOCREF_REFERENCIA = 202403, BDFINALIDADE = 2");
  FClasse.Clear();
  FModelo.SetKeyValue(Variant(62));
  S->CommandText("select * from OKA_EMP_TD500SAI where BDCODEMP = 1 and BDCHAVE = 10");
  S->CarregarDados();
  EXPECT_EQ(FClasse.Text(), "8");
  EXPECT_EQ(FMes.Text(), "03/2024");
  EXPECT_EQ(FFinalidade.ItemIndex(), 2);
}

TEST_F(D500Comunicacao, GrupoDoModelo62NuloSemControleHabilitado) {
  Exec("insert into OKA_EMP_TD500SAI (BDCODEMP, BDCHAVE, BDFINALIDADE, BDTP_FATURAMENTO, BDVALOR_DEDUCOES, "
       "BDDOCREF_SERIE, BDDOCREF_NUMERO, BDDOCREF_REFERENCIA) values (1, 10, 2, 1, 3.5, 'A', 44, 202401)");
  auto* M = Saida(FTelaSaida.get());
  M->CommandText("select * from OKA_EMP_TD500SAI where BDCODEMP = 1 and BDCHAVE = 10");
  FModelo.SetKeyValue(Variant(62));
  FFinalidade.SetItemIndex(3);
  FFinalidade.SetEnabled(false);
  M->SetTP_faturamento_MGR(nullptr);
  FFaturamento.SetItemIndex(1);
  FSerie.SetText(" 1 ");
  FNumero.SetText("123");
  FMes.SetText("03/2024");
  FChaveDFe.SetText("35240312345678000195620010000001231000001230");
  FDeducoes.SetEnabled(false);
  M->SetDados();
  EXPECT_TRUE(M->FieldByName("BDFINALIDADE").IsNull());
  EXPECT_TRUE(M->FieldByName("BDTP_FATURAMENTO").IsNull());
  EXPECT_TRUE(M->FieldByName("BDVALOR_DEDUCOES").IsNull());
  EXPECT_EQ(M->GetDOCREF_SERIE(), " 1 ");  // the series as typed
  EXPECT_EQ(M->GetDOCREF_NUMERO(), 123);
  EXPECT_EQ(M->GetDOCREF_REFERENCIA(), 202403);
  EXPECT_EQ(M->GetDOCREF_CHAVEDFE(), FChaveDFe.Text());
  // The untouched key mask, an empty number and month give Null.
  FChaveDFe.SetText("");
  FNumero.SetText("");
  FMes.SetText("");
  M->SetDados();
  EXPECT_TRUE(M->FieldByName("BDDOCREF_CHAVEDFE").IsNull());
  EXPECT_TRUE(M->FieldByName("BDDOCREF_NUMERO").IsNull());
  EXPECT_TRUE(M->FieldByName("BDDOCREF_REFERENCIA").IsNull());
}

TEST_F(D500Comunicacao, FormaDePagamentoPorQualquerDosAcessos) {
  auto* M = Saida(FDono.get());
  M->Append();
  M->SetPAGAMENTO(3);
  EXPECT_EQ(M->GetFORMA_PAGAMENTO(), 3);
  M->SetFORMA_PAGAMENTO(1);
  EXPECT_EQ(M->GetPAGAMENTO(), 1);
  M->Cancel();
}

TEST_F(D500Comunicacao, InformacaoComplementarDoArquivoNaoCadastrada) {
  auto wMensagens = [](TOKA_EMP_TD500MGR* prMgr) {
    TInconsistencias_KVT wLista(nullptr);
    prMgr->GetInconsistenciaRegistroDAO(&wLista);
    std::vector<std::string> w;
    for (const auto& i : wLista.Itens()) w.push_back(i.FMensagem);
    return w;
  };
  auto* E = TOKA_EMP_TD500ENTDBMGR::CreateMgr(FDono.get(), false, true);
  E->Append();
  E->SetCODEMP(1);
  E->SetCHAVE(10);
  E->SetORDEMINFCOM(0);
  E->FieldByName("bdCODINFCOM").SetAsString("ABC");
  EXPECT_EQ(wMensagens(E), std::vector<std::string>{"D500 de Entrada - Chave 10: Informação complementar não informada."});
  // Found in the registry, or no code in the file: nothing.
  E->SetORDEMINFCOM(4);
  EXPECT_TRUE(wMensagens(E).empty());
  E->SetORDEMINFCOM(0);
  E->FieldByName("bdCODINFCOM").SetAsString(" ");
  EXPECT_TRUE(wMensagens(E).empty());

  auto* S = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), false, false, true);
  S->Append();
  S->SetCHAVE(11);
  S->SetORDEMINFCOM(0);
  S->FieldByName("bdCODINFCOM").SetAsString("7");
  EXPECT_EQ(wMensagens(S), std::vector<std::string>{"D500 de Saída - Chave 11: Informação complementar não informada."});
}

TEST_F(D500Comunicacao, CriacaoConsultasETela) {
  auto* S = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), false, false, true);
  EXPECT_EQ(S->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(S->GetTypePost(), tpIntegracao);
  EXPECT_EQ(S->GetFieldsContainerName(), "FCD500");
  ASSERT_NE(S->DAOTerminalFaturado(), nullptr);
  EXPECT_EQ(S->DAOTerminalFaturado()->Owner(), S);
  EXPECT_NE(S->DAOTerminalFaturado()->FindField("BDDESCTIPOSER"), nullptr);
  for (const char* c : {"bdDESCLAENETEL", "bdCODEXPTPREC", "bdNATREC", "bdCODINFCOM"})
    EXPECT_NE(S->FindField(c), nullptr) << c;
  S->Inicializa();
  EXPECT_NE(S->DAOTerminalFaturado(), nullptr);
  auto* H = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_EQ(H->GetTableName(), "TMP_OKA_EMP_TD500SAI_TEMP");
  EXPECT_EQ(H->DAOTerminalFaturado()->GetTableName(), "TMP_OKA_EMP_TD530SAI_TEMP");
  EXPECT_EQ(TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true)->DAOTerminalFaturado(), nullptr);
  auto* T = TOKA_EMP_TD530SAIMGR::CreateMgr(FDono.get());
  EXPECT_EQ(T->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(T->GetTypePost(), tpMemory);

  // Lookups of one consultation list, shared by both managers; the complementary information
  // registry only under a standard-layout import.
  TObjListaDAOConsulta wLista(nullptr);
  auto* A = Saida(FDono.get());
  A->SetObjListaDaoConsulta(&wLista);
  A->SetDaosExistentes();
  auto* B = Entrada(FDono.get());
  B->SetObjListaDaoConsulta(&wLista);
  B->SetDaosExistentes();
  ASSERT_NE(A->DAOTTABCTAExistentes(), nullptr);
  EXPECT_EQ(A->DAOTTABCTAExistentes(), B->DAOTTABCTAExistentes());
  EXPECT_EQ(A->DAOTTABCSTPISExistentes(), B->DAOTTABCSTPISExistentes());
  EXPECT_NE(A->DAOTabTpRecExistentes(), nullptr);
  EXPECT_NE(A->DAOTabClassEnetelExistentes(), nullptr);
  EXPECT_NE(B->DAONatBCPISCofinsExistentes(), nullptr);
  EXPECT_EQ(A->DAOInfComplementarExistentes(), nullptr);
  TSessaoImportacaoPadraoKVT wImp(nullptr);
  auto* C = Saida(&wImp);
  C->SetObjListaDaoConsulta(&wLista);
  C->SetDaosExistentes();
  EXPECT_EQ(C->DAOInfComplementarExistentes(), nullptr);
  wImp.SetImpPadraoKVT(true);
  C->SetDaosExistentes();
  ASSERT_NE(C->DAOInfComplementarExistentes(), nullptr);
  EXPECT_EQ(C->DAOInfComplementarExistentes()->Owner(), &wImp);

  // The screen opens only under an entry being edited; the terminals always.
  std::vector<std::string> wAbertas;
  TPackagesUtil::RegistraTela("TfrDadosSpedD500", [&](const TPedidoTela&) { wAbertas.push_back("D500"); });
  TPackagesUtil::RegistraTela("TfrLancamentoTerminalFaturado", [&](const TPedidoTela&) { wAbertas.push_back("D530"); });
  auto* M = Saida(FDono.get());
  M->Show(FDono.get());  // no entry
  T->Show(FDono.get());
  EXPECT_EQ(wAbertas, std::vector<std::string>{"D530"});
  auto* wPai = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true);  // stands for the entry
  wPai->AddAggregateDAO(M);
  wPai->Open();
  M->Show(FDono.get());  // the entry is only browsing
  EXPECT_EQ(wAbertas.size(), 1u);
  wPai->Append();
  M->Show(FDono.get());
  EXPECT_EQ(wAbertas, (std::vector<std::string>{"D530", "D500"}));
  wPai->Cancel();
  TPackagesUtil::RemoveTela("TfrDadosSpedD500");
  TPackagesUtil::RemoveTela("TfrLancamentoTerminalFaturado");
}

TEST_F(D500Comunicacao, TransferenciaD500AntesDoD530) {
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 500)");
  auto* M = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true, true, true);
  M->SetSessaoImp(90);
  auto* T = M->DAOTerminalFaturado();
  T->SetSessaoImp(90);
  const std::string D = M->GetTableName(), TF = T->GetTableName();
  // Staged key 1 -> exit 500 (came), 2 -> exit 501 (kept for review: a notice), 3 -> exit 502 (never came).
  const std::string wCols = " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDVLRSER, BDVALOR_DEDUCOES, BDCODCONS, "
                            "BDCODCONS62, BDCODTPLA, BDCODPLAPADRAO, BDCODTPREC, BDDOCREF_CHAVEDFE) values ";
  Exec("insert into " + D + wCols + "(90, 1, 1, 500, 100.25, 12.5, 3, 4, 321, 7, 2, 'CHAVE')");
  Exec("insert into " + D + wCols + "(90, 1, 2, 501, 1, 1, null, null, null, null, null, null)");
  Exec("insert into " + D + wCols + "(90, 1, 3, 502, 1, 1, null, null, null, null, null, null)");
  const std::string wTer = " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDORDEMTF, BDCODTIPOSER, BDINDTER, BDCODCTA, "
                           "BDDATAINISER) values ";
  Exec("insert into " + TF + wTer + "(90, 1, 1, 500, 1, 3, '1133334444', 55, '2024-03-01')");
  Exec("insert into " + TF + wTer + "(90, 1, 1, 500, 2, 3, '1133335555', null, null)");
  Exec("insert into " + TF + wTer + "(90, 1, 2, 501, 1, 3, '1', null, null)");
  Exec("insert into " + TF + wTer + "(90, 1, 3, 502, 1, 3, '2', null, null)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) values (90, 1, 2, 1)");
  // The exit under review: held back by the review, staged still.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (90, 1, 2, 1)");

  ASSERT_TRUE(M->GravaTemporarioNaBase());
  Exec(M->GetDeleteHugeFileForTpIntegracao());
  Exec(T->GetDeleteHugeFileForTpIntegracao());

  const std::string wOnde = " from OKA_EMP_TD500SAI where BDCODEMP = 1 and BDCHAVE = 500";
  EXPECT_DOUBLE_EQ(Valor("select BDVLRSER" + wOnde).AsFloat(), 100.25);
  EXPECT_DOUBLE_EQ(Valor("select BDVALOR_DEDUCOES" + wOnde).AsFloat(), 12.5);
  EXPECT_EQ(Valor("select BDCODCONS" + wOnde).AsInteger(), 3);
  EXPECT_EQ(Valor("select BDCODCONS62" + wOnde).AsInteger(), 4);
  EXPECT_EQ(Valor("select BDCODTPLA" + wOnde).AsInteger(), 321);
  EXPECT_EQ(Valor("select BDCODPLAPADRAO" + wOnde).AsInteger(), 7);
  EXPECT_EQ(Valor("select BDCODTPREC" + wOnde).AsInteger(), 2);
  EXPECT_EQ(Valor("select BDDOCREF_CHAVEDFE" + wOnde).AsString(), "CHAVE");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD500SAI").AsInteger(), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD530SAI where BDCODEMP = 1 and BDCHAVE = 500").AsInteger(), 2);
  EXPECT_EQ(Valor("select BDCODCTA from OKA_EMP_TD530SAI where BDCHAVE = 500 and BDORDEMTF = 1").AsInteger(), 55);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD530SAI").AsInteger(), 2);
  // The exit kept for the review keeps its rows, D530 included; the orphans are emptied.
  EXPECT_EQ(Valor("select count(*) from " + D + " where BDSESSAO = 90").AsInteger(), 1);
  EXPECT_EQ(Valor("select BDCHAVE from " + D + " where BDSESSAO = 90").AsInteger(), 2);
  EXPECT_EQ(Valor("select count(*) from " + TF + " where BDSESSAO = 90").AsInteger(), 1);
  EXPECT_EQ(Valor("select BDCHAVE from " + TF + " where BDSESSAO = 90").AsInteger(), 2);

  // A second import of the same exit replaces its rows instead of failing on the key.
  M->SetSessaoImp(91);
  T->SetSessaoImp(91);
  Exec("insert into " + D + wCols + "(91, 1, 1, 500, 7, null, null, null, null, null, null, null)");
  Exec("insert into " + TF + wTer + "(91, 1, 1, 500, 1, 4, '1100000000', null, null)");
  ASSERT_TRUE(M->GravaTemporarioNaBase());
  EXPECT_DOUBLE_EQ(Valor("select BDVLRSER" + wOnde).AsFloat(), 7);
  EXPECT_TRUE(Valor("select BDVALOR_DEDUCOES" + wOnde).IsNull());
  EXPECT_EQ(Valor("select BDCODTIPOSER from OKA_EMP_TD530SAI where BDCHAVE = 500 and BDORDEMTF = 1").AsInteger(), 4);
}

TEST_F(D500Comunicacao, ConfirmacaoDoImportadorEsvaziaOsTerminaisEncenados) {
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 700)");
  auto* wImp = new TSessaoImportacaoPadraoKVT(FDono.get());
  auto* M = TOKA_EMP_TD500SAIDBMGR::CreateMgr(wImp, true, true, true);
  auto* T = M->DAOTerminalFaturado();
  ASSERT_EQ(wImp->GetDAOsSessao(), (std::vector<TDAOFactory*>{M, T}));
  // Outside an import nothing is registered.
  TOKA_EMP_TD500SAIDBMGR::CreateMgr(wImp, true);
  TOKA_EMP_TD500SAIDBMGR::CreateMgr(wImp, true, false, true);
  EXPECT_EQ(wImp->GetDAOsSessao().size(), 2u);
  M->SetSessaoImp(95);
  T->SetSessaoImp(95);
  const std::string D = M->GetTableName(), TF = T->GetTableName();
  // Staged key 1 -> exit 700 (came), 2 -> 701 (kept for review: a notice), 3 -> 702 (never came).
  for (int c = 1; c <= 3; ++c) {
    const std::string k = std::to_string(c), e = std::to_string(699 + c);
    Exec("insert into " + D + " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDVLRSER) values (95, 1, " + k + ", " + e +
         ", 10)");
    for (int o = 1; o <= 2; ++o)
      Exec("insert into " + TF + " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDORDEMTF, BDCODTIPOSER) values (95, 1, " +
           k + ", " + e + ", " + std::to_string(o) + ", 3)");
  }
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) values (95, 1, 2, 1)");
  // The exit under review: held back by the review, staged still.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (95, 1, 2, 1)");

  ASSERT_TRUE(wImp->GravaSessao()) << wImp->GetErroSessao();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD500SAI where BDCODEMP = 1 and BDCHAVE = 700").AsInteger(), 1);
  // Copied once, with their D500 row.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD530SAI where BDCODEMP = 1 and BDCHAVE = 700").AsInteger(), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD530SAI").AsInteger(), 2);
  // The staged terminals are emptied with their D500 rows; those of the exit under review stay.
  EXPECT_EQ(Valor("select count(*) from " + TF + " where BDSESSAO = 95 and BDCHAVE <> 2").AsInteger(), 0);
  EXPECT_EQ(Valor("select count(*) from " + TF + " where BDSESSAO = 95 and BDCHAVE = 2").AsInteger(), 2);
  EXPECT_EQ(Valor("select count(*) from " + D + " where BDSESSAO = 95").AsInteger(), 1);

  // A freed manager leaves the importer's list.
  delete T;
  EXPECT_EQ(wImp->GetDAOsSessao(), (std::vector<TDAOFactory*>{M}));
}

TEST_F(D500Comunicacao, TerminalSemSeuD500FicaEncenado) {
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 600)");
  auto* T = TOKA_EMP_TD530SAIMGR::CreateMgr(FDono.get(), true, true);
  T->SetSessaoImp(93);
  const std::string TF = T->GetTableName();
  Exec("insert into " + TF + " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDORDEMTF) values (93, 1, 1, 600, 1)");
  ASSERT_TRUE(T->GravaTemporarioNaBase());
  Exec(T->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD530SAI").AsInteger(), 0);
  EXPECT_EQ(Valor("select count(*) from " + TF + " where BDSESSAO = 93").AsInteger(), 1);
}

TEST_F(D500Comunicacao, TransferenciaQueFalhaAvisaENaoGravaNada) {
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 500)");
  auto* M = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true, true, true);
  M->SetSessaoImp(92);
  const std::string D = M->GetTableName();
  // Two staged rows given the same exit: the second cannot be stored beside the first.
  Exec("insert into " + D + " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (92, 1, 2, 500)");
  Exec("insert into " + D + " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (92, 1, 3, 500)");
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  EXPECT_FALSE(M->GravaTemporarioNaBase());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem.rfind("Falha ao gravar os dados do D500 das saídas importadas: ", 0), 0u);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD500SAI").AsInteger(), 0);
}

TEST_F(D500Comunicacao, ListagemDasInconsistenciasDoTipo24) {
  Exec("insert into TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO, BDCLASSIFICACAO) "
       "values (0, 77240, 77240, 'tipo de assinante inválido!', 'D500')");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDMODELO, BDSERIE, BDNUMDOCINI) "
       "values (94, 1, 5, 22, 'U', 321)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDTIPOINCON) "
       "values (94, 1, 5, 77240, 24)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDTIPOINCON) "
       "values (94, 1, 5, 77240, 20)");
  auto* M = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true, true, true);
  M->SetSessaoImp(94);
  auto* L = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true);
  L->CommandText(M->GetSQLInconsistencias());
  ASSERT_EQ(L->RecordCount(), 1);
  EXPECT_EQ(L->FieldByName("BDDESCRICAO").AsString(), "D500 de Saída - Chave 5: tipo de assinante inválido!");
  EXPECT_EQ(L->FieldByName("PREFMOV").AsString(), "SAI");
  EXPECT_EQ(L->FieldByName("BDNUMDOCINI").AsInteger(), 321);
}

}  // namespace d500comunicacao_test
