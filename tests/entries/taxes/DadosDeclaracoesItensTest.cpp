// Per-item declaration data on copies of the template database: SP ST withheld (writer and sum
// check), DAPI breakdown (CST rules and numbering), DIME quadro 48 (writer and screen), CPRB
// activity (default and staged transfer), F500 numbering and totals, DCIP screen, and the exits
// commit copying each staged table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "entries/sped/uOKA_EMP_TMOVENTDCIP.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "entries/taxes/uOKA_EMP_TMOVITENSCTR.h"
#include "entries/taxes/uOKA_EMP_TMOVQ48PADRAO.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace dadosdeclaracoes_test {

// The tests share a fresh database, an owner for the managers and two natures, one with tax
// substitution and one without. Most of them drive a writer or a manager through its setters and
// then read the resulting rows, either from the manager itself or by SQL from the table behind it.
class DadosDeclaracoesItens : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  double Real(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsFloat(); }

  // The item writer of a company of prUF, reading the natures registry.
  TImportacaoItemLancamentoPadrao* ItemWriter(const std::string& prUF) {
    // The writer needs only the company's state here, so a query with one row stands in for the
    // company. RDB$DATABASE has a single row in Firebird, and the cast gives the column a fixed
    // type of two characters.
    auto* wEmp = TSQLMGR::CreateMgr(FDono.get());
    wEmp->CommandText("select cast('" + prUF + "' as varchar(2)) as BDSIGLAUF from RDB$DATABASE");
    auto* w = new TImportacaoItemLancamentoPadrao(FDono.get());
    w->SetDadosEmpresa(wEmp);
    w->SetDAONaturezaOperacao(TNaturezaOperacaoMGR::CreateMGR(FDono.get(), false));
    return w;
  }
  void SetUp() override {
    // The flag is stored as text. 5405000 is the nature that lets the withheld tax be recorded,
    // 5102000 the one that doesn't; a test using another nature works with one not added here.
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDSUBSTRIBNAT) values (5405000, 'TRUE')");
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDSUBSTRIBNAT) values (5102000, 'FALSE')");
  }
};

// ---- SP ST withheld -------------------------------------------------------------------------

TEST_F(DadosDeclaracoesItens, RetidoSPSoEmpresaDeSPComNaturezaDeSubstituicao) {
  struct Caso {
    const char* UF;
    int Nat;
    double Substituto, Substituido;
    int Linhas;
  };
  // A row needs all three conditions: a company in SP, a nature with substitution and a value
  // other than zero. The first case gives -1 for the second value, which does not prevent the row.
  // The last one has both values, but its nature is not registered, and so it leaves nothing.
  const Caso wCasos[] = {{"SP", 5405000, 10, -1, 1}, {"RJ", 5405000, 10, -1, 0}, {"SP", 5102000, 10, -1, 0},
                         {"SP", 5405000, 0, 0, 0},   {"SP", 9999999, 10, 5, 0}};
  for (const auto& c : wCasos) {
    auto* wItem = ItemWriter(c.UF);
    // The writer and the manager fetched below are created by this call, so it has to come before
    // both getters. A new item writer per case keeps the row counts apart.
    wItem->CriaDadosDeclaracoes(false, false);
    auto* W = wItem->GetImportacaoImpRetSP();
    W->InicializaVariaveis();
    W->SetCodEmpLay(1);
    W->SetChaveLay(10);
    W->SetOrdemLay(1);
    W->SetCodNatLay(c.Nat);
    W->SetImpSubstitutoLay(Currency(c.Substituto));
    W->SetImpSubstituidoLay(Currency(c.Substituido));
    W->SetRegistro();
    EXPECT_EQ(wItem->GetDAOImpRetSP()->RecordCount(), c.Linhas) << c.UF << " " << c.Nat;
  }
}

TEST_F(DadosDeclaracoesItens, RetidoSPSomaAsChamadasDoItem) {
  auto* wItem = ItemWriter("SP");
  wItem->CriaDadosDeclaracoes(false, false);
  auto* W = wItem->GetImportacaoImpRetSP();
  // Two calls for the same company, key and item end in one row with 10 + 5 = 15. The second value
  // is never set and reads as 0.
  for (double v : {10.0, 5.0}) {
    W->InicializaVariaveis();
    W->SetCodEmpLay(1);
    W->SetChaveLay(10);
    W->SetOrdemLay(2);
    W->SetCodNatLay(5405000);
    W->SetImpSubstitutoLay(Currency(v));
    W->SetRegistro();
  }
  auto* M = wItem->GetDAOImpRetSP();
  ASSERT_EQ(M->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(M->GetIMPSUBSTITUTO(), 15.0);
  EXPECT_DOUBLE_EQ(M->GetIMPSUBSTITUIDO(), 0.0);
}

TEST_F(DadosDeclaracoesItens, RetidoSPConfereASomaComOValorContabil) {
  auto* M = TOKA_EMP_TMOVENTIMPRETSPMGR::CreateMgr(FDono.get(), true);
  TEdit wSubstituto(nullptr), wSubstituido(nullptr);
  M->SetIMPSUBSTITUTOMGR(&wSubstituto);
  M->SetIMPSUBSTITUIDOMGR(&wSubstituido);
  // The check reads the two taxes from the screen fields as text, with a decimal comma, and the
  // base and book value from the manager.
  wSubstituto.SetText("18,00");
  wSubstituido.SetText("0");
  M->SetVlrBaseICMS(100.0L);
  M->SetVlrContabil(118.0L);
  // The responder takes the place of the dialogs while wInst exists, so a refusal is recorded
  // instead of waiting for a user.
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  // 100 of base + 18 + 0 matches 118, so confirming is allowed without a message. One cent more in
  // the book value is enough to refuse it.
  EXPECT_TRUE(M->GetPodeConfirmar());
  EXPECT_TRUE(wResp.Dialogos().empty());
  M->SetVlrContabil(118.01L);
  EXPECT_FALSE(M->GetPodeConfirmar());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem,
            "Base de ICMS + isentas + outras + outros impostos + imposto substituído + imposto substituto devem ser "
            "igual ao valor contábil da nota.");
}

TEST_F(DadosDeclaracoesItens, EscritorDoItemCriaOsGestoresNaSessaoDoItemEGravaPorEle) {
  auto* wItens = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true, true);
  wItens->SetSessaoImp(55);
  auto* wItem = ItemWriter("SP");
  // The item manager and its session have to be in place before CriaDadosDeclaracoes. The managers
  // it creates are attached to the item manager as aggregates and take over session 55; rows
  // without it could not be told from those of another import.
  wItem->SetDAOItem(wItens);
  wItem->CriaDadosDeclaracoes(true, true);
  for (const char* c : {"TOKA_EMP_TMOVSAIIMPRETSPMGR", "TOKA_EMP_TMOVSAISTDAPIMGR", "TOKA_EMP_TMOVSAIQ48MGR"}) {
    TDAOFactory* d = wItens->GetDaoAgregado(c);
    ASSERT_NE(d, nullptr) << c;
    EXPECT_TRUE(d->GetHugeFileForTpIntegracao()) << c;
    EXPECT_EQ(d->GetSessaoImp(), 55) << c;
  }
  // The reported name and the table read at the end of the test differ: the stored rows are found
  // under TSAIIMPRETSP, without MOV. The commit test at the end of the file uses that shorter name
  // too.
  EXPECT_EQ(wItem->GetDAOImpRetSP()->GetTableName(), "TMP_OKA_EMP_TMOVSAIIMPRETSP_TEMP");
  auto* W = wItem->GetImportacaoImpRetSP();
  W->InicializaVariaveis();
  W->SetCodEmpLay(1);
  W->SetChaveLay(10);
  W->SetOrdemLay(1);
  W->SetCodNatLay(5405000);
  W->SetImpSubstituidoLay(Currency(3));
  W->SetRegistro();
  // The recorded value is looked for in the session table after this call has written the
  // manager's rows out.
  wItem->GetDAOImpRetSP()->GravaTemporarioNaBase();
  EXPECT_EQ(Real("select BDIMPSUBSTITUIDO from TMP_OKA_EMP_TSAIIMPRETSP_TEMP where BDSESSAO = 55 and BDCHAVE = 10"),
            3.0);
}

// ---- DAPI -------------------------------------------------------------------------------------

struct TChamadaDapi {
  // The code comes as text in two or three characters. "040" and "40" lead to the same row, DAPI
  // type 1.
  const char* CST;
  double Valor;
  int IseOut;      // 0/1 kind given, -1 none
  int TipoDapi;    // DAPI type given, -1 none
};

TEST_F(DadosDeclaracoesItens, DapiDeSaidaPeloCST) {
  // Each case is a list of calls for one item and the rows they must leave, in the order they were
  // created.
  struct Caso {
    std::vector<TChamadaDapi> Chamadas;
    // expected rows: kind, row number, DAPI type, value
    std::vector<std::vector<double>> Linhas;
  };
  // The kind is given as 0 or 1 and stored as 1 or 2; when it is not given, the CST decides it.
  // Equal rows add up (100 + 100 = 200), and other types get the next number of their kind. A
  // given type counts for CST 20, which takes 5 instead of its own 3, but not for CST 40, which
  // stays at 1. The last case leaves no rows: "00", "101", an unknown code and a zero value.
  const std::vector<Caso> wCasos = {
      {{{"040", 100, 0, -1}}, {{1, 1, 1, 100}}},
      {{{"040", 100, 0, -1}, {"040", 100, 0, -1}}, {{1, 1, 1, 200}}},
      {{{"090", 50, -1, -1}}, {{2, 1, 8, 50}}},
      {{{"20", 10, -1, 5}}, {{1, 1, 5, 10}}},
      {{{"40", 10, -1, 5}}, {{1, 1, 1, 10}}},
      {{{"40", 10, 0, -1}, {"50", 20, 1, -1}}, {{1, 1, 1, 10}, {2, 1, 5, 20}}},
      {{{"40", 10, -1, -1}, {"41", 20, -1, -1}}, {{1, 1, 1, 10}, {1, 2, 2, 20}}},
      // A new exempt row after an other row never repeats a number of its kind.
      {{{"40", 10, -1, -1}, {"41", 20, -1, -1}, {"50", 5, -1, -1}, {"20", 7, -1, -1}},
       {{1, 1, 1, 10}, {1, 2, 2, 20}, {2, 1, 5, 5}, {1, 3, 3, 7}}},
      {{{"00", 10, -1, -1}, {"101", 10, -1, -1}, {"40", 0, -1, -1}, {"x", 10, -1, -1}}, {}},
  };
  for (size_t i = 0; i < wCasos.size(); ++i) {
    // Manager and writer are new for each case, so neither rows nor row numbers of an earlier case
    // can influence the next.
    auto* M = TOKA_EMP_TMOVSAISTDAPIMGR::CreateMgr(FDono.get(), true, false, true);
    TImportacaoIsentasOutrasDapiSai W;
    W.SetDaoIsentasOutras(M);
    for (const auto& c : wCasos[i].Chamadas) {
      W.SetCodEmpLay(1);
      W.SetChaveLay(10);
      W.SetOrdemLay(1);
      W.SetVALORLay(Currency(c.Valor));
      W.SetCSTLay(c.CST);
      W.SetISEOUTLay(c.IseOut);
      // The type is passed only when a case gives one. Those cases have a single call, so no type
      // can carry over to a second.
      if (c.TipoDapi >= 0) W.SetCODTIPODAPILay(c.TipoDapi);
      W.SetRegistro();
    }
    // This has to stop the test on a mismatch, because the loop below uses the row position as an
    // index into the expected rows.
    ASSERT_EQ(M->RecordCount(), static_cast<int>(wCasos[i].Linhas.size())) << "caso " << i;
    int r = 0;
    for (M->First(); !M->Eof(); M->Next(), ++r) {
      const auto& l = wCasos[i].Linhas[r];
      EXPECT_EQ(M->GetTIPOISEOUT(), l[0]) << "caso " << i << " linha " << r;
      EXPECT_EQ(M->GetORDEMST(), l[1]) << "caso " << i << " linha " << r;
      EXPECT_EQ(M->GetCODTIPODAPI(), l[2]) << "caso " << i << " linha " << r;
      EXPECT_EQ(M->GetVALOR(), Currency(l[3])) << "caso " << i << " linha " << r;
    }
  }
}

TEST_F(DadosDeclaracoesItens, DapiDeTiposDiferentesComOMesmoNumeroSaoGravadas) {
  auto* M = TOKA_EMP_TMOVENTSTDAPIMGR::CreateMgr(FDono.get(), true);
  // The two rows share company, key, item and row number and differ in kind. Both must be stored,
  // so the kind has to be part of what makes a row unique.
  for (int t : {1, 2}) {
    M->Append();
    M->SetCODEMP(1);
    M->SetCHAVE(10);
    M->SetORDEM(1);
    M->SetTIPOISEOUT(t);
    M->SetORDEMST(1);
    M->SetCODTIPODAPI(t);
    M->SetVALOR(Currency(5));
    M->Post();
  }
  // Counting in the table rather than in the manager shows that both posts really reached the
  // database.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVENTSTDAPI where BDCODEMP = 1 and BDCHAVE = 10"), 2);
}

TEST_F(DadosDeclaracoesItens, DapiTotalDoControleSemALinhaEditada) {
  // A value is held under its row number, kind, key and item. GetTotal adds the values of one kind
  // and item but leaves out the row being edited, whose new value is still on the screen.
  TControlaValores C;
  C.SetListaValores(1, 0, Currency(50), 10, 1);
  C.SetListaValores(2, 0, Currency(30), 10, 1);
  C.SetListaValores(3, 0, Currency(20), 10, 1);
  C.SetListaValores(1, 1, Currency(99), 10, 1);  // other kind
  C.SetListaValores(1, 0, Currency(99), 10, 2);  // other item
  // Row 2 is left out, and so are the two 99s of the other kind and the other item: 50 + 20 = 70.
  // After row 3 is removed, 50 remains.
  EXPECT_EQ(C.GetTotal(0, 2, 10, 1), Currency(70));
  C.ExcluiListaValores(3, 0, 10, 1);
  EXPECT_EQ(C.GetTotal(0, 2, 10, 1), Currency(50));
}

// ---- quadro 48 ----------------------------------------------------------------------------

TEST_F(DadosDeclaracoesItens, Q48MunicipioPeloCodigoDeExportacao) {
  struct Caso {
    int Exp, CidTer, Cidade;
  };
  // The second city is used only with export code 501 and when it is given. With 0 in its place,
  // or with code 502, the row keeps the first city, 10.
  for (const Caso& c : {Caso{501, 20, 20}, Caso{501, 0, 10}, Caso{502, 20, 10}}) {
    auto* M = TOKA_EMP_TMOVSAIQ48MGR::CreateMgr(FDono.get(), true, true);
    TImportacaoQ48Padrao W;
    W.SetDaoQ48(M);
    W.SetCODEMP(1);
    W.SetCHAVE(10);
    W.SetORDEM(1);
    W.SetCODCID(10);
    W.SetCODCIDTER(c.CidTer);
    W.SetCODEXP(c.Exp);
    W.SetVLRCONTAB(Currency(100));
    W.SetRegistro();
    ASSERT_EQ(M->RecordCount(), 1);
    EXPECT_EQ(M->GetCODCID(), c.Cidade) << c.Exp << "/" << c.CidTer;
    // A second write replaces exits and net total.
    W.SetVLRCONTAB(Currency(40));
    W.SetRegistro();
    ASSERT_EQ(M->RecordCount(), 1);
    // The row shows 40 and not 140: unlike the withheld tax and the DAPI values, this writer
    // replaces. The net total equals the exits because no deduction was given.
    EXPECT_EQ(M->GetVLRSAIDA(), Currency(40));
    EXPECT_EQ(M->GetVLRTOTALLIQUIDO(), Currency(40));
  }
}

TEST_F(DadosDeclaracoesItens, Q48TelaHabilitaValoresPelaNaturezaEExportacao) {
  struct Caso {
    int Nat;
    const char* Exp;
    bool Sete, Outras;
  };
  // Nature and export code decide together. 5415001 with 501 opens just the other entries and the
  // net total, 5102000 with 506 opens all fields, and 5102000 with 501 leaves only the exits field
  // open.
  for (const Caso& c : {Caso{5415001, "501", false, true}, Caso{5102000, "506", true, true},
                        Caso{5102000, "501", false, false}}) {
    auto* M = TOKA_EMP_TMOVENTQ48MGR::CreateMgr(FDono.get(), true);
    TEdit wEmp(nullptr), wSaida(nullptr), wEstornos(nullptr), wRemessa(nullptr), wRetorno(nullptr), wAnul(nullptr),
        wCanc(nullptr), wDevol(nullptr), wDupl(nullptr), wOutr(nullptr), wTotal(nullptr);
    wEmp.SetText("1");
    M->setEditCODEMP(&wEmp);
    M->SetEditVLRSAIDA(&wSaida);
    M->SetEditVLRESTORNOS(&wEstornos);
    M->SetEditVLRREMESSA(&wRemessa);
    M->SetEditVLRRETORNO(&wRetorno);
    M->SetEditVLRANULACOES(&wAnul);
    M->SetEditVLRCANCELAMENTOS(&wCanc);
    M->SetEditVLRDEVOLUCOES(&wDevol);
    M->SetEditVLRREGDUPLICI(&wDupl);
    M->SetEditVLROUTRENTRADAS(&wOutr);
    M->SetEditVLRTOTALLIQUIDO(&wTotal);
    // Both codes are set before CarregarDados, which enables or disables the fields from them. The
    // export code is text here, although the writer takes it as a number.
    M->SetCodNat(c.Nat);
    M->SetCodExp(c.Exp);
    M->CarregarDados();
    for (TEdit* e : {&wEstornos, &wRemessa, &wRetorno, &wAnul, &wCanc, &wDevol, &wDupl})
      EXPECT_EQ(e->Enabled(), c.Sete) << c.Nat << " " << c.Exp;
    EXPECT_EQ(wOutr.Enabled(), c.Outras) << c.Nat << " " << c.Exp;
    EXPECT_EQ(wTotal.Enabled(), c.Outras) << c.Nat << " " << c.Exp;
    // The exits field stays open in all three cases, even where the others are closed.
    EXPECT_TRUE(wSaida.Enabled());
  }
}

// ---- CPRB ---------------------------------------------------------------------------------

TEST_F(DadosDeclaracoesItens, CprbAtividadePadraoPeloCnae) {
  Exec("insert into TCNAE (BDCODCNAE, BDCLASSIFICACAO) values (1, '4921-3/01')");
  Exec("insert into TCNAE (BDCODCNAE, BDCLASSIFICACAO) values (2, '4922-1/01')");
  Exec("insert into TCNAE (BDCODCNAE, BDCLASSIFICACAO) values (3, '4930-2/01')");
  // Activities 7 and 8 share one code and differ in start date. The default must be 8, the later
  // one, so a search by code alone is not enough.
  Exec("insert into OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDATAINIPREV) "
       "values (7, '00000060', '2015-01-01')");
  Exec("insert into OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDATAINIPREV) "
       "values (8, '00000060', '2018-01-01')");
  Exec("insert into OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDATAINIPREV) "
       "values (9, '00000061', '2020-01-01')");
  auto* M = TOKA_EMP_TMOVSAIITENSCTRMGR::CreateMgr(FDono.get(), true);
  TEdit wAtv(nullptr);
  M->SetORDENATVPREVMGR(&wAtv);
  // The first two CNAEs, 4921 and 4922, lead to activity 8. The third, 4930, has no default, and
  // neither have 0 and the unregistered 99.
  for (auto [wCnae, wEsperado] : {std::pair{1, "8"}, {2, "8"}, {3, ""}, {0, ""}, {99, ""}}) {
    // Without clearing, the 8 of an earlier round would still be in the field and hide a round
    // that sets nothing.
    wAtv.Clear();
    M->SetValorATVPREV(wCnae);
    EXPECT_EQ(wAtv.Text(), wEsperado) << wCnae;
  }
  // A stored activity is kept on loading, whatever the company's CNAE.
  Exec("update TEMPRESAS set BDCODCNAE = 1 where BDCODEMP = 1");
  // The company's CNAE would suggest 8, so a 9 in the field after loading can only come from the
  // stored row.
  Exec("insert into OKA_EMP_TMOVSAIITENSCTR (BDCODEMP, BDCHAVE, BDORDEM, BDORDENATVPREV) values (1, 10, 1, 9)");
  M->Open();
  TEdit wEmp(nullptr);
  wEmp.SetText("1");
  M->SetCODEMPMGR(&wEmp);
  M->CarregarDados();
  EXPECT_EQ(wAtv.Text(), "9");
}

TEST_F(DadosDeclaracoesItens, CprbTransfereLinhasSemInconsistenciaEEsvaziaASessao) {
  Exec("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM) values (1, 500, 1)");
  Exec("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM) values (1, 501, 1)");
  // Item 500 already has activity 3 in the final table. The transfer must replace it with the
  // staged 8 and not fail on, or skip, the existing row.
  Exec("insert into OKA_EMP_TMOVSAIITENSCTR (BDCODEMP, BDCHAVE, BDORDEM, BDORDENATVPREV) values (1, 500, 1, 3)");
  auto* M = TOKA_EMP_TMOVSAIITENSCTRMGR::CreateMgr(FDono.get(), true, true, true);
  M->SetSessaoImp(90);
  const std::string T = M->GetTableName();
  // The session keys 1 and 2 point through BDEDITCHAVE to the final entries 500 and 501. Both
  // items exist there, so what holds 501 back is its inconsistency and not a missing item.
  Exec("insert into " + T + " (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDENATVPREV, BDEDITCHAVE) values (90, 1, 1, 1, 8, 500)");
  Exec("insert into " + T + " (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDENATVPREV, BDEDITCHAVE) values (90, 1, 2, 1, 8, 501)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) values (90, 1, 2, 1)");
  // The exit under review: held back by the review, staged still.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (90, 1, 2, 1)");
  ASSERT_TRUE(M->GravaTemporarioNaBase());
  // The clean-up runs after the transfer and spares the row of the exit under review, key 2, which
  // can still be transferred once it is settled.
  Exec(M->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Inteiro("select BDORDENATVPREV from OKA_EMP_TMOVSAIITENSCTR where BDCODEMP = 1 and BDCHAVE = 500"), 8);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVSAIITENSCTR where BDCODEMP = 1 and BDCHAVE = 501"), 0);
  EXPECT_EQ(Inteiro("select count(*) from " + T + " where BDSESSAO = 90"), 1);
  EXPECT_EQ(Inteiro("select BDCHAVE from " + T + " where BDSESSAO = 90"), 2);
}

// ---- F500 ---------------------------------------------------------------------------------

TEST_F(DadosDeclaracoesItens, F500NumeracaoPorItemENatureza) {
  auto* M = TOKA_EMP_TF500SAIMGR::CreateMgr(FDono.get(), true, true, tpMemory);
  // Records one line and returns the number it was given. IniciaValues comes first so that nothing
  // of the previous line is left in the fields.
  auto wLinha = [&](int prChave, int prOrdem, int prNat) {
    M->IniciaValues();
    M->SetCodEmpLay(1);
    M->SetChaveLayLay(prChave);
    M->SetOrdemLay(prOrdem);
    M->SetNatOpLay(prNat);
    M->SetVlrRecLay(Currency(10));
    M->SetRegistro();
    return M->GetORDEMF500();
  };
  EXPECT_EQ(wLinha(10, 1, 5101), 1);
  EXPECT_EQ(wLinha(10, 1, 5102), 2);
  EXPECT_EQ(wLinha(10, 1, 5405), 3);
  // The last number is remembered per nature across the items of a key. Nature 5405 ended at 3 in
  // item 1 and continues with 4 in item 2, while 6101 is new and starts at 1.
  EXPECT_EQ(wLinha(10, 2, 6101), 1);  // new item, new nature: from 1
  EXPECT_EQ(wLinha(10, 2, 5405), 4);  // a known nature continues from its number
  // Item 2 already has numbers 1 and 4: its next rows never repeat them.
  const int a = wLinha(10, 2, 6102);
  const int b = wLinha(10, 2, 6103);
  EXPECT_NE(a, 1);
  EXPECT_NE(a, 4);
  EXPECT_NE(b, 4);
  EXPECT_NE(a, b);
  EXPECT_EQ(wLinha(11, 1, 5101), 1);  // a new key clears the map
}

TEST_F(DadosDeclaracoesItens, F500DiferencaDoValorContabilArredondada) {
  auto* M = TOKA_EMP_TF500SAIMGR::CreateMgr(FDono.get(), true, true, tpMemory);
  // The three values add up to exactly 100, although each one alone has more than two decimals.
  // Rounding each to cents first would give 33.33 three times, or 99.99, and a false difference of
  // 0.01.
  for (double v : {33.333, 33.333, 33.334}) {
    M->IniciaValues();
    M->SetCodEmpLay(1);
    M->SetChaveLayLay(10);
    M->SetOrdemLay(1);
    M->SetNatOpLay(5101);
    M->SetVlrRecLay(Currency(v));
    M->SetRegistro();
  }
  M->SetValorContabil(Currency(100));
  EXPECT_EQ(M->TotalVlrItens(), Currency(100));
  EXPECT_EQ(M->GetDifTotItens(), Currency());
  M->SetValorContabil(Currency(100.5));
  // The difference is the book value less the sum of the items, 100.5 − 100, so it is positive
  // while items are still missing.
  EXPECT_EQ(M->GetDifTotItens(), Currency(0.5));
}

// The CST of the file by the shipped tables' keys ("01" is 1); a code the table lacks stays empty.
TEST_F(DadosDeclaracoesItens, F500CSTDoRegistro) {
  auto* M = TOKA_EMP_TF500SAIMGR::CreateMgr(FDono.get(), true, true, tpMemory);
  M->IniciaValues();
  M->SetCodEmpLay(1);
  M->SetChaveLayLay(10);
  M->SetOrdemLay(1);
  // A code is matched by its numeric value, so "01" finds key 1. "48" finds nothing and leaves the
  // column null instead of failing, as does the received value, which is never set here.
  M->SetCodCSTPisLay("01");
  M->SetCodCSTCofLay("48");
  M->SetRegistro();
  EXPECT_EQ(M->GetCODCSTPIS(), 1);
  EXPECT_TRUE(M->FieldByName("BDCODCSTCOF").IsNull());
  EXPECT_TRUE(M->FieldByName("BDVLRREC").IsNull());
}

// ---- DCIP ---------------------------------------------------------------------------------

TEST_F(DadosDeclaracoesItens, DcipConfirmarDuasVezesFazUmaLinhaETelaSoEmEdicao) {
  auto* M = TOKA_EMP_TMOVENTDCIPMGR::CreateMgr(FDono.get(), true);
  TEdit wEmp(nullptr), wChave(nullptr), wOrdem(nullptr), wTipo(nullptr), wBase(nullptr), wAliq(nullptr),
      wValor(nullptr);
  M->SetCODEMP_MGR(&wEmp);
  M->SetCHAVE_MGR(&wChave);
  M->SetORDEM_MGR(&wOrdem);
  M->SetCODTPCREDPRE_MGR(&wTipo);
  M->SetBASECRED_MGR(&wBase);
  M->SetALIQCRED_MGR(&wAliq);
  M->SetVALORCRED_MGR(&wValor);
  wEmp.SetText("1");
  wChave.SetText("10");
  wOrdem.SetText("1");
  wBase.SetText("100");
  wAliq.SetText("3");
  wValor.SetText("3");
  // Confirmar takes the values from the fields and Post stores them. The second round, with 4 in
  // place of 3, must change the row just stored; a second insert would count the credit twice.
  M->Confirmar();
  M->Post();
  wValor.SetText("4");
  M->Confirmar();
  M->Post();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVENTDCIP where BDCODEMP = 1 and BDCHAVE = 10"), 1);
  EXPECT_DOUBLE_EQ(Real("select BDVALORCRED from OKA_EMP_TMOVENTDCIP where BDCODEMP = 1 and BDCHAVE = 10"), 4.0);
  // The credit type field was left empty and has to reach the table as null, not as 0.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVENTDCIP where BDCODTPCREDPRE is null"), 1);

  std::vector<std::string> wTelas;
  // The function registered here refers to wTelas, a local variable, while the registration itself
  // is static. It is removed with nullptr before the test ends.
  TPackagesUtil::RegistraTela("TfrLancMovDcip", [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  auto* wPai = TOKA_EMP_TMOVENTQ48MGR::CreateMgr(FDono.get(), true);  // stands for the entry
  auto* D = TOKA_EMP_TMOVENTDCIPMGR::CreateMgr(FDono.get(), true);
  wPai->AddAggregateDAO(D);
  wPai->Open();
  // The screen opens only while the parent entry is being inserted or edited. The first call finds
  // it browsing and requests nothing; after Append the same call requests the screen once.
  D->Show(FDono.get());  // the entry is only browsing
  EXPECT_TRUE(wTelas.empty());
  wPai->Append();
  D->Show(FDono.get());
  EXPECT_EQ(wTelas.size(), 1u);
  wPai->Cancel();
  TPackagesUtil::RegistraTela("TfrLancMovDcip", nullptr);
}

// ---- exits commit -------------------------------------------------------------------------

TEST_F(DadosDeclaracoesItens, CommitDeSaidasCopiaCadaTabelaDeSessao) {
  // Exit 5 is clean and exit 6 carries the marker of an inconsistency. No separate final key is
  // given, so the copied rows are expected under the session key, 5.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (80, 1, 5)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (80, 1, 6, 1)");
  struct Tabela {
    const char* Fisica;
    const char* Sessao;
    const char* Colunas;
    const char* Valores;
  };
  // The session name is written out for each table because it doesn't follow one pattern: that of
  // the withheld tax lacks the MOV of its physical table.
  const Tabela wTabelas[] = {
      {"OKA_EMP_TMOVSAIIMPRETSP", "TMP_OKA_EMP_TSAIIMPRETSP_TEMP", "BDORDEM, BDIMPSUBSTITUTO", "1, 7"},
      {"OKA_EMP_TMOVSAISTDAPI", "TMP_OKA_EMP_TMOVSAISTDAPI_TEMP", "BDORDEM, BDTIPOISEOUT, BDORDEMST", "1, 1, 1"},
      {"OKA_EMP_TMOVSAIQ48", "TMP_OKA_EMP_TMOVSAIQ48_TEMP", "BDORDEM, BDCODCID", "1, 10"},
      {"OKA_EMP_TF500SAI", "TMP_OKA_EMP_TF500SAI_TEMP", "BDORDEM, BDORDEMF500", "1, 1"},
  };
  // Each session table gets one row for the clean exit and one for the marked one, so a table
  // forgotten by the procedure shows up by name in the failing check.
  for (const auto& t : wTabelas)
    for (int c : {5, 6})
      Exec(std::string("insert into ") + t.Sessao + " (BDSESSAO, BDCODEMP, BDCHAVE, " + t.Colunas + ") values (80, 1, " +
           std::to_string(c) + ", " + t.Valores + ")");
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(80, 0, 0)");
  for (const auto& t : wTabelas) {
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + t.Fisica + " where BDCODEMP = 1 and BDCHAVE = 5"), 1)
        << t.Fisica;
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + t.Fisica + " where BDCODEMP = 1 and BDCHAVE = 6"), 0)
        << t.Fisica;
    // The session must end empty for both exits. Here the row of the refused exit is removed as
    // well, unlike in the CPRB transfer above, where it stays staged.
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + t.Sessao + " where BDSESSAO = 80"), 0) << t.Sessao;
  }
}

}  // namespace dadosdeclaracoes_test
