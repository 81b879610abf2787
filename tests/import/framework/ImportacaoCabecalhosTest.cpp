// Writers of imported goods headers driven as an importer drives them: staged entry managers under
// provisional keys, then confirmed with the server's keys; the same note twice in one run and again
// in a second run, another company, the participants found or created, the values written only when
// given, the withholdings that fill only what the row lacks, and the exit's city and status rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uOKA_EMP_TMOVSAISTATUS.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/framework/uImportacaoDeducaoPadrao.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace {

Currency MoedaCab(const char* v) { return Currency::Parse(v); }

class ImportacaoCabecalhos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(Valor("select count(*) from " + s).AsInt64Def()); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4106902, 'Curitiba', 18, 4106902)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDSOMFREVLRCONTAB) VALUES (1, 'Empresa', 3550308, 'TRUE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 4106902)");
    SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
    for (const char* m : {"(55, '55')", "(1, '01')", "(65, '65')"})
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES ") + m);
  }

  // A note of participant 45 (looked up in the database), value 100.00 unless told.
  template <class TW>
  void Nota(TW* w, int prEmp, int prNumero, const char* prValor = "100", const std::string& prSerie = "1") {
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    w->SetEspecieLay("NFE");
    w->SetSerieLay(prSerie);
    w->SetModeloLay("55");
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("12345678000190");
    w->SetRefLanLay(202403);
    w->SetValorNotaLay(MoedaCab(prValor));
  }

  // The review: each staged header takes a key of the server; then the session is written.
  static void Confirma(TDAOFactory* H) {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      const int wNova = H->InheritsFrom("TLancamentoSaidaMGR") ? TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1)
                                                              : TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1);
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, wNova);
    }
    H->CommitRetanning();
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // "company|number|value|participant|cnpj" of the stored entries, in key order.
  std::vector<std::string> Entradas() {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDCODEMP, BDNUMDOCINI, BDVALORNOTA, BDCODTER from OKA_EMP_TMOVENT order by BDCODEMP, BDCHAVE"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2) + "|" + l[3].AsString());
    return r;
  }
};

TEST_F(ImportacaoCabecalhos, KeysTheSameNoteTwiceInARunAndAgainInASecondRun) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    std::vector<std::string> wEstados;
    auto wEscreve = [&](int prEmp, int prNumero, const char* prValor) {
      Nota(w, prEmp, prNumero, prValor);
      w->SetRegistro(false, false);
      wEstados.push_back(std::to_string(w->GetChaveLancamento()) + (w->GetStateDAOGerado() == sdEditDAO ? "e" : "i"));
    };
    wEscreve(1, 100, "100");
    wEscreve(1, 101, "40");
    wEscreve(2, 100, "70");   // another company: its own header
    wEscreve(1, 100, "50");   // the same note in another file of the run: edited, value added
    EXPECT_EQ(wEstados, (std::vector<std::string>{"1i", "2i", "3i", "1e"})) << "run " << wRun;
    ASSERT_EQ(H->RecordCount(), 3);
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
    EXPECT_EQ(H->FN("BDVALORNOTA").AsCurrency(), MoedaCab("150"));
    EXPECT_EQ(H->FN("BDCODSTATUSLAN").AsInteger(), 2);
    EXPECT_EQ(H->FN("BDCODTER").AsInteger(), 45);
    EXPECT_EQ(H->FN("BDCNPJ").AsString(), "12.345.678/0001-90");
    EXPECT_EQ(H->FN("BDMODELO").AsInteger(), 55);
    EXPECT_EQ(H->FN("BDSUBSERIE").AsString(), "");  // an unset sub-series is cleared
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 3 * (wRun - 1));  // nothing stored before the review
    Confirma(H);
    ConfereLivros();
    delete wSessao;
  }
  // Existence is per run: the second run appended its notes again.
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"1|100|150,00|45", "1|101|40,00|45", "1|100|150,00|45",
                                                  "1|101|40,00|45", "2|100|70,00|45", "2|100|70,00|45"}));
}

TEST_F(ImportacaoCabecalhos, OnlyValuesAboveTheUnsetMarkerAreWritten) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* w = new TImportacaoLancamentoEntrada(FDono.get());
  w->SetDAOLancamento(H);
  struct {
    const char* Valor;
    bool Escrito;
  } wCasos[] = {{"-0.5", true}, {"-1", false}, {"-2", false}, {"0", true}};
  int n = 200;
  for (const auto& c : wCasos) {
    Nota(w, 1, ++n, c.Valor);
    w->SetRegistro(false, false);
    EXPECT_EQ(!H->FN("BDVALORNOTA").IsNull(), c.Escrito) << c.Valor;
    if (c.Escrito) {
      EXPECT_EQ(H->FN("BDVALORNOTA").AsCurrency(), MoedaCab(c.Valor));
    }
    EXPECT_TRUE(H->FN("BDDESCONTONOTA").IsNull());
    EXPECT_TRUE(H->FN("BDDATACANC").IsNull());
  }
  // Keys go on 1, 2, 3 in write order; a capture-service note keeps its own id as key.
  EXPECT_EQ(w->GetChaveLancamento(), 4);
  Nota(w, 1, 300);
  w->SetIDPulvo(9001);
  w->SetRegistro(false, false);
  EXPECT_EQ(H->FN("BDCHAVE").AsInteger(), 9001);
  Nota(w, 1, 301);
  w->SetRegistro(false, false);
  EXPECT_EQ(H->FN("BDCHAVE").AsInteger(), 6);
}

TEST_F(ImportacaoCabecalhos, FreightCancelledNotesAndTheStoredSeries) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* w = new TImportacaoLancamentoEntrada(FDono.get());
  w->SetDAOLancamento(H);
  // Freight 10.00 goes into the note value of a company that adds it, unless the type is 103 or 104.
  struct {
    int Emp;
    int Tipo;
    const char* Esperado;
  } wFretes[] = {{1, -1, "110"}, {1, 103, "100"}, {1, 104, "100"}, {1, 100, "110"}, {2, -1, "100"}};
  int n = 300;
  for (const auto& c : wFretes) {
    Nota(w, c.Emp, ++n);
    w->SetVlrFreteLay(MoedaCab("10"));
    w->SetCodTipoLay(c.Tipo);
    w->SetRegistro(false, false);
    EXPECT_EQ(H->FN("BDVALORNOTA").AsCurrency(), MoedaCab(c.Esperado)) << c.Emp << " " << c.Tipo;
  }
  // A cancelled note with the zeroing switch keeps no value, discount or withholding.
  Nota(w, 1, 400);
  w->SetCodSitNFLay(2);
  w->SetVlrFreteLay(MoedaCab("10"));
  w->SetDescontoNotaLay(MoedaCab("3"));
  w->SetVLRRETPISLay(MoedaCab("6.5"));
  w->SetRegistro(false, false);
  EXPECT_EQ(H->FN("BDVALORNOTA").AsCurrency(), Currency());
  EXPECT_EQ(H->FN("BDDESCONTONOTA").AsCurrency(), Currency());
  TDAOFactory* R = H->GetDaoAgregado("TRetencaoEntradaMGR");
  ASSERT_NE(R, nullptr);
  EXPECT_FALSE(R->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(w->GetChaveLancamento())}));
  // The same note after a switch off: its value.
  SQL("UPDATE TPARGER SET BDZERANFCANCELADA = 'FALSE'");
  auto* w2 = new TImportacaoLancamentoEntrada(FDono.get());
  auto* H2 = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  w2->SetDAOLancamento(H2);
  Nota(w2, 1, 401);
  w2->SetCodSitNFLay(2);
  w2->SetRegistro(false, false);
  EXPECT_EQ(H2->FN("BDVALORNOTA").AsCurrency(), MoedaCab("100"));

  // A header the caller edits keeps its series "1" against "2"; a new one takes the file's.
  Nota(w, 1, 500, "10", "1");
  w->SetRegistro(false, false);
  const int wChave = w->GetChaveLancamento();
  Nota(w, 1, 500, "10", "2");
  w->SetRegistro(false, true);
  EXPECT_EQ(w->GetChaveLancamento(), wChave);
  EXPECT_EQ(H->FN("BDSERIE").AsString(), "1");
  EXPECT_EQ(H->FN("BDVALORNOTA").AsCurrency(), MoedaCab("20"));
  Nota(w, 1, 501, "10", "2");
  w->SetRegistro(false, false);
  EXPECT_EQ(H->FN("BDSERIE").AsString(), "2");
}

TEST_F(ImportacaoCabecalhos, ParticipantsFoundOrCreatedInTheRegistry) {
  // The registry in memory, staged as the participants' import stages it, with its per-reference rows.
  auto* T = CriaMgrTabela<TTERCEIROMGR>(FDono.get(), LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro"));
  T->CommandText("select * from TTERCEIRO");
  auto* R = TDAOFactory::Create(T, "dmYKCadastro", "tbTERCEIRO_REF", "TTERCEIRO_REF", 0, tpIntegracao, "");
  R->CommandText("select * from TTERCEIRO_REF");
  T->AddAggregateDAO(R);
  R->SetMasterFields("BDCODTER");
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* w = new TImportacaoLancamentoEntrada(FDono.get());
  w->SetDAOLancamento(H);
  w->SetDAOTerceiro(T);
  w->SetImportarTerceiros(true);
  w->SetCodBrasil(1058);
  auto wNota = [&](int prNumero, const std::string& prCNPJ, const std::string& prIE) {
    Nota(w, 1, prNumero);
    w->SetAltCodTerLay(1);
    w->SetCNPJTerLay(prCNPJ);
    w->SetIETERLay(prIE);
    w->SetRegistro(false, false);
  };
  wNota(1, "00.000.000/0000-00", "#");
  EXPECT_EQ(T->RecordCount(), 1);
  EXPECT_TRUE(H->FN("BDCODTER").IsNull());
  EXPECT_EQ(H->FN("BDCNPJ").AsString(), "00.000.000/0000-00");
  wNota(2, "12345678000190", "#");  // registered: found, nothing created
  EXPECT_EQ(T->RecordCount(), 1);
  EXPECT_EQ(H->FN("BDCODTER").AsInteger(), 45);
  wNota(3, "98765432000110", "#");
  ASSERT_EQ(T->RecordCount(), 2);
  ASSERT_TRUE(T->SearchKey("BDCGCTER", {Variant("98.765.432/0001-10")}));
  // A code of its own from the registry's sequence, above the stored ones (the count of the rows at
  // hand plus one would be a stored participant's code in a database with participants).
  const int wNovo = T->FN("BDCODTER").AsInteger();
  EXPECT_GT(wNovo, 45);
  EXPECT_EQ(T->FN("BDAPELIDOTER").AsString(), "_");
  EXPECT_EQ(T->FN("BDIETER").AsString(), "ISENTO");
  EXPECT_EQ(T->FN("BDCODPAIS").AsInteger(), 1058);
  EXPECT_EQ(H->FN("BDCODTER").AsInteger(), wNovo);
  EXPECT_EQ(H->FN("BDALTCODTER").AsInteger(), 1);
  ASSERT_TRUE(R->SearchKey("BDCODTER", {Variant(wNovo)}));
  EXPECT_EQ(R->FN("BDAPELIDOTER").AsString(), "_");
  // the month of the document (issued in March 2024), as the NF-e and SPED imports register theirs
  EXPECT_EQ(R->FN("BDREFEMP").AsInteger(), 202403);
  EXPECT_NE(GetRefMicro(), 202403);
  // A state registration given is kept; the second note of the new participant creates nothing.
  wNota(4, "111.222.333-96", "123.456");
  EXPECT_TRUE(T->SearchKey("BDCGCTER", {Variant("111.222.333-96")}));
  EXPECT_EQ(T->FN("BDIETER").AsString(), "123.456");
  wNota(5, "98765432000110", "#");
  EXPECT_EQ(T->RecordCount(), 3);
  EXPECT_EQ(Conta("TTERCEIRO"), 1);  // nothing stored before the review

  // Without the registry the header is skipped after the dialog.
  auto* w2 = new TImportacaoLancamentoEntrada(FDono.get());
  w2->SetDAOLancamento(H);
  const int wAntes = H->RecordCount();
  Nota(w2, 1, 9);
  w2->SetAltCodTerLay(1);
  w2->SetRegistro(false, false);
  EXPECT_EQ(H->RecordCount(), wAntes);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Faltou setar o DAO de Terceiros");

  // A document holding a quote is only a value of the database lookup.
  auto* w3 = new TImportacaoLancamentoEntrada(FDono.get());
  w3->SetDAOLancamento(H);
  Nota(w3, 1, 10);
  w3->SetCNPJTerLay("12'345");
  w3->SetRegistro(false, false);
  EXPECT_TRUE(H->FN("BDCODTER").IsNull());
  EXPECT_EQ(H->FN("BDCNPJ").AsString(), "12'345");
  EXPECT_EQ(Conta("TTERCEIRO"), 1);
}

TEST_F(ImportacaoCabecalhos, ModelSituationAndWithholdingsOfGoodsHeaders) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* w = new TImportacaoLancamentoEntrada(FDono.get());
  auto* wLista = new TInconsistencias_KVT(FDono.get());
  w->SetDAOLancamento(H);
  w->SetInconsistencias(wLista);
  const std::string wChave = "35240312345678000190550010000001001000001009";
  // An unmasked key is reported; the masked one (59 characters) is not.
  Nota(w, 1, 1);
  w->SetChaveNFeLay(wChave);
  w->SetRegistro(false, false);
  Nota(w, 1, 2);
  w->SetChaveNFeLay(TChaveNFE::GetMask(wChave));
  w->SetRegistro(false, false);
  ASSERT_EQ(wLista->Count(), 1);
  EXPECT_EQ(wLista->Items(0).FMensagem, "Lançamento de entrada chave 1, modelo 55: Chave NFE inválida!");

  // Series 890 of model 55: situation 8 unless the file says 2.
  struct {
    const char* Serie;
    const char* Modelo;
    int Situacao;
    int Esperada;
  } wCasos[] = {{"890", "55", 0, 8}, {"890", "55", 2, 2}, {"890", "01", 0, 0}, {"1", "55", 0, 0}};
  int n = 10;
  auto* w2 = w;
  for (const auto& c : wCasos) {
    Nota(w2, 1, ++n, "100", c.Serie);
    w2->SetModeloLay(c.Modelo);
    w2->SetCodSitNFLay(c.Situacao);
    w2->SetRegistro(false, false);
    EXPECT_EQ(H->FN("BDCODSITNF").AsInteger(), c.Esperada) << c.Serie << " " << c.Modelo << " " << c.Situacao;
  }

  // Withholdings fill only what the row lacks: PIS 10.00 stays against 12.00, COFINS 0 takes 5.00.
  SQL("INSERT INTO OKA_INT_TRETENCAO (BDCODEMP, BDCODIGO, BDREFERENCIA, BDCODRECPIS, BDCODRECCOFINS) VALUES (1, 1, "
      "202401, 5979, 5960)");
  Nota(w2, 1, 50);
  w2->SetVLRRETPISLay(MoedaCab("10"));
  w2->SetRegistro(false, false);
  Nota(w2, 1, 50);
  w2->SetVLRRETPISLay(MoedaCab("12"));
  w2->SetVLRRETCOFINSLay(MoedaCab("5"));
  w2->SetRegistro(false, false);
  TDAOFactory* R = H->GetDaoAgregado("TRetencaoEntradaMGR");
  ASSERT_TRUE(R->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(w2->GetChaveLancamento())}));
  EXPECT_EQ(R->FN("BDVLRPIS").AsCurrency(), MoedaCab("10"));
  EXPECT_EQ(R->FN("BDVLRCOFINS").AsCurrency(), MoedaCab("5"));
  EXPECT_EQ(R->FN("BDCODRECPIS").AsInteger(), 5979);
  EXPECT_EQ(R->FN("BDCODRECCOFINS").AsInteger(), 5960);
  // Confirmed with the header: the row follows the header's server key.
  Confirma(H);

  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTRET r join OKA_EMP_TMOVENT m on (m.BDCODEMP = r.BDCODEMP and "
                  "m.BDCHAVE = r.BDCHAVE) where m.BDNUMDOCINI = '50' and r.BDVLRPIS = 10 and r.BDVLRCOFINS = 5")
                .AsInt64Def(),
            1);
  ConfereLivros();
}

TEST_F(ImportacaoCabecalhos, ExitCityAndStatusRows) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  auto* S = TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(FDono.get(), false, true, true);
  auto* w = new TImportacaoLancamentoSaida(FDono.get());
  w->SetDAOLancamento(H);
  TImportacaoLancamentoSaidaStatus wStatus;
  wStatus.setOKA_EMP_TMOVSTATUS(S);
  wStatus.SetDAOLancPadrao(H);
  auto wSaida = [&](int prNumero, int prCidade) {
    Nota(w, 1, prNumero);
    w->SetDataSaidaLay(EncodeDate(2024, 3, 6));
    if (prCidade > 0) w->SetCodCidadeLay(prCidade);
    w->SetRegistro(false, false);
    wStatus.InicializaVariaveis();
    wStatus.SetCodEmpLay(1);
    wStatus.SetChaveLay(w->GetChaveLancamento());
    wStatus.SetOrdemStatusLay(1);
    wStatus.SetCodStatusLan(2);
    wStatus.SetRegistro();
  };
  wSaida(1, 0);  // without a city: its participant's
  EXPECT_EQ(H->FN("BDCODCID").AsInteger(), 4106902);
  EXPECT_EQ(H->FN("BDDATASAIDA").AsDateTime().Value, EncodeDate(2024, 3, 6).Value);
  wSaida(2, 3550308);  // by its IBGE code
  EXPECT_EQ(H->FN("BDCODCID").AsInteger(), 3550308);
  EXPECT_EQ(S->RecordCount(), 2);
  wSaida(1, 0);  // the exit met again: edited, no new status row
  EXPECT_EQ(H->RecordCount(), 2);
  EXPECT_EQ(S->RecordCount(), 2);
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  EXPECT_EQ(H->FN("BDVALORNOTA").AsCurrency(), MoedaCab("200"));
  // The exit's own value replaces the note value, unless the note is cancelled and zeroed.
  for (int wSit : {0, 2}) {
    Nota(w, 1, 10 + wSit);
    w->SetVALORNOTALay(MoedaCab("80"));
    w->SetCodSitNFLay(wSit);
    w->SetVLRRETIRLay(MoedaCab("1.5"));
    w->SetRegistro(false, false);
    EXPECT_EQ(H->FN("BDVALORNOTA").AsCurrency(), wSit == 2 ? Currency() : MoedaCab("80")) << wSit;
    TDAOFactory* R = H->GetDaoAgregado("TRetencaoSaidaMGR");
    EXPECT_EQ(R->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(w->GetChaveLancamento())}), wSit == 0) << wSit;
  }
}

TEST_F(ImportacaoCabecalhos, DeductionRowsOfImportedEntries) {
  SQL("INSERT INTO OKA_BASE_TTAB6_TIPOSER (BDORDEMTAB6_TPSER, BDCODTIPOSEREXP, BDDESCRICAO) VALUES (24, '100000024', "
      "'Transporte')");
  SQL("INSERT INTO OKA_BASE_TTAB6_TIPOSER (BDORDEMTAB6_TPSER, BDCODTIPOSEREXP, BDDESCRICAO) VALUES (7, '100000007', "
      "'Limpeza')");
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* w = new TImportacaoLancamentoEntrada(FDono.get());
  w->SetDAOLancamento(H);
  auto* D = dynamic_cast<TOKA_EMP_TMOVDEDPADRAOMGR*>(H->GetDaoAgregado("TOKA_EMP_TMOVENTDEDMGR"));
  ASSERT_NE(D, nullptr);
  // The import's shared registries, as the importer hands them.
  auto* wConsultas = new TObjListaDAOConsulta(FDono.get());
  D->SetObjListaDaoConsulta(wConsultas);
  D->SetDAOOKA_BASE_TTAB6_TIPOSERExistentes();
  TImportacaoDeducaoPadrao wDed(FDono.get());
  wDed.SetDAOLan(H);
  wDed.SetDAODeducao(D);
  auto wGrava = [&](int prChave, const char* prINSS, const char* prBase, const std::string& prModelo,
                    const std::string& prTipo) {
    wDed.InicializaVariaveis();
    wDed.SetCodEmpLay(1);
    wDed.SetChaveLay(prChave);
    if (prINSS) wDed.SetRetINSS(MoedaCab(prINSS));
    if (prBase) wDed.SetVlrBaseINSS(MoedaCab(prBase));
    wDed.SetModelo(prModelo);
    wDed.SetORDEMTAB6_TPSERLay(prTipo);
    wDed.SetRegistro();
    if (wDed.GravaRegistro()) D->Post();
  };
  // Each deduction right after its header, as the importers write them.
  auto wNotaDed = [&](int prNumero, const char* prINSS, const char* prBase, const std::string& prModelo,
                      const std::string& prTipo) {
    Nota(w, 1, prNumero);
    w->SetRegistro(false, false);
    wGrava(w->GetChaveLancamento(), prINSS, prBase, prModelo, prTipo);
  };
  wNotaDed(1, nullptr, "800", "55", "#");  // only a base: written
  wNotaDed(2, "50", "1000", "55", "#");
  wNotaDed(2, "30", "900", "55", "#");     // the same note again: withheld INSS adds up, the base is the last
  wNotaDed(3, "10", nullptr, "67", "#");   // a CT-e OS with withheld INSS and no type
  wNotaDed(4, nullptr, nullptr, "67", "100000007");  // nothing given: no row
  auto wLinha = [&](int prChave) -> std::string {
    if (!D->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(prChave)})) return "-";
    return D->FN("BDRETINSS").AsCurrency().ToFixed(2) + "|" + D->FN("BDVLRBASEINSS").AsCurrency().ToFixed(2) + "|" +
           D->FN("BDORDEMTAB6_TPSER").AsString();
  };
  // The children show the rows of the current header: walk them by header.
  std::vector<std::string> wLinhas;
  for (int k = 1; k <= 4; ++k) {
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)}));
    wLinhas.push_back(wLinha(k));
  }
  EXPECT_EQ(wLinhas, (std::vector<std::string>{"0,00|800,00|", "80,00|900,00|", "10,00|0,00|24", "-"}));
  // The same CT-e OS on the deduction manager of service entries gets no type.
  auto* S = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(FDono.get(), false, true);
  S->SetObjListaDaoConsulta(wConsultas);
  S->SetDAOOKA_BASE_TTAB6_TIPOSERExistentes();
  wDed.SetDAODeducao(S);
  wGrava(9, "10", nullptr, "67", "#");
  ASSERT_TRUE(S->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(9)}));
  EXPECT_TRUE(S->FN("BDORDEMTAB6_TPSER").IsNull());
  // Confirmed with their headers (the review writes the deductions after the headers).
  Confirma(H);
  D->CommitRetanning();
  EXPECT_EQ(Conta("OKA_EMP_TMOVENTDED d join OKA_EMP_TMOVENT m on (m.BDCODEMP = d.BDCODEMP and m.BDCHAVE = d.BDCHAVE)"),
            3);
  ConfereLivros();
}

// Exits imported in bulk: the headers are staged in the import session and the session's
// installments are generated by the database from the company's plan, with the writer's movement
// kind; a company without automatic installments gets none.
TEST_F(ImportacaoCabecalhos, BulkExitsGetTheirInstallmentsFromTheSession) {
  SQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3 WHERE BDCODEMP = 1");
  SQL("INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDDESCRICAOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (3, '2x', 2, 30)");
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
  H->SetSessaoImp(H->GetSessaoHugeFile());
  auto* P = TMovParSaiMGR::CreateMgr(FDono.get(), false, false, true, true);
  auto* w = new TImportacaoLancamentoSaida(FDono.get());
  w->SetDAOLancamento(H);
  w->SetDAOMovPar(P);
  for (auto [e, n] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 3}}) {
    Nota(w, e, n);
    w->SetDataSaidaLay(EncodeDate(2024, 3, 6));
    w->SetRegistro(false, false);
    EXPECT_EQ(H->FN("BDSESSAO").AsInteger(), H->GetSessaoImp());
    EXPECT_EQ(H->FN("BDCONDPGTO").AsInteger(), e == 1 ? 1 : 0);
  }
  H->CommitRetanning();
  EXPECT_EQ(w->GetTipoMovimento(), 5);
  w->SetDadosParcelamentoAutomatico(1, nullptr, nullptr, nullptr);
  w->SetDadosParcelamentoAutomatico(2, nullptr, nullptr, nullptr);
  const std::string wSessao = std::to_string(H->GetSessaoImp());
  std::vector<std::string> wParcelas;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "select p.BDCODEMP, s.BDNUMDOCINI, p.BDORDEMPAR, p.BDVALORPAR from TMP_OKA_EMP_TMOVSAIPAR_TEMP p join "
           "TMP_OKA_EMP_TMOVSAI_TEMP s on (s.BDSESSAO = p.BDSESSAO and s.BDCODEMP = p.BDCODEMP and s.BDCHAVE = p.BDCHAVE) "
           "where p.BDSESSAO = " + wSessao + " order by p.BDCODEMP, s.BDNUMDOCINI, p.BDORDEMPAR"))
    wParcelas.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsCurrency().ToFixed(2));
  EXPECT_EQ(wParcelas, (std::vector<std::string>{"1|1|1|50,00", "1|1|2|50,00", "1|2|1|50,00", "1|2|2|50,00"}));
}

// The import declaration of an entry goes to its value-added-services row, staged under the
// entry's provisional key; the same note again edits the row; the confirmation re-keys it with the
// key the entry received.
TEST_F(ImportacaoCabecalhos, ImportDeclarationOfAnEntry) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* w = new TImportacaoLancamentoEntrada(FDono.get());
  w->SetDAOLancamento(H);
  TDAOFactory* V = H->GetOKA_EMP_TMOVENTSVA();
  ASSERT_NE(V, nullptr);
  for (const char* wDI : {"  DI-1 ", "DI-2", "#"}) {
    Nota(w, 1, 70);
    w->SetNumDILay(wDI);
    w->SetRegistro(false, false);
  }
  Nota(w, 1, 71);
  w->SetRegistro(false, false);
  // The row hangs on its entry: shown with the entry it belongs to.
  EXPECT_EQ(V->RecordCount(), 0);
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  ASSERT_EQ(V->RecordCount(), 1);
  V->First();
  EXPECT_EQ(V->FN("BDNUMDI").AsString(), "DI-2");
  Confirma(H);
  V->CommitRetanning();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTSVA v join OKA_EMP_TMOVENT m on (m.BDCODEMP = v.BDCODEMP and "
                  "m.BDCHAVE = v.BDCHAVE) where m.BDNUMDOCINI = '70' and v.BDNUMDI = 'DI-2'")
                .AsInt64Def(),
            1);
  ConfereLivros();
}

}  // namespace
