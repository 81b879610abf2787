// The complements and cargo of outgoing transport documents driven as the SPED and CT-e imports
// drive them: each exit's header by the header writer, its D100, then the D110 items with their
// D120 lines, the D130 complements, the D160 cargo with its D161 line, the D162 documents and the
// carried goods, the run confirmed with the server's keys; twice in a run, a second run and another
// company; ledger and orphan checks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TCOMPLCOND120.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD110SAI.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoMovSaiD110.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoTransporteSaidaTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

// One import run of exits with every manager a transport import hands its writers.
struct TCorridaSaidas {
  TComponent* Sessao;
  TLancamentoSaidaMGR* H;
  TOKA_EMP_TD100SAIMGR* D100;
  TOKA_EMP_TD110SAIMGR* D110;
  TOKA_EMP_TCOMPLCOND120MGR* D120;
  TOKA_EMP_TD130COMPLCONMGR* D130;
  TOKA_EMP_TD160CARGATRANSMGR* D160;
  TOKA_EMP_TD162DOCFISMGR* D162;
  TOKA_EMP_TMOVSAICARTRMGR* CarTr;
  TTERCEIROMGR* Terceiros;
  TImportacaoLancamentoSaida* Cabecalho;
  TImportacaoD100Sai* WD100;
  TImportacaoMovSaiD110* WD110;
  TImportacaoMovSaiD120* WD120;
  TImportacaoMovSaiD130* WD130;
  TImportacaoMovSaiD160* WD160;
  TImportacaoMovSaiD162* WD162;
  TImportacaoMovSaiCarTr* WCarTr;

  explicit TCorridaSaidas(TComponent* prDono) {
    Sessao = new TComponent(prDono);
    H = TLancamentoSaidaMGR::CreateMgr(Sessao, true, true);
    D100 = TOKA_EMP_TD100SAIMGR::CreateMgr(Sessao, true, true);
    D110 = D100->GetDAOItensServicoTranporte();
    D130 = D100->GetDAOComplConhecRodCargas();
    D160 = D100->GetDAOD160CargaTrans();
    D162 = D160->GetDAOD162();
    D120 = TOKA_EMP_TCOMPLCOND120MGR::CreateMGR(Sessao, true, true);
    CarTr = TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(Sessao, true, false, true);
    H->AddAggregateDAO({D100, D110, D120, D130, D160, D162, CarTr});
    H->SetDAONotasExistentes(Variant(1), "");
    Terceiros = TTERCEIROMGR::GetDAOTerceiro(Sessao, nullptr);
    Cabecalho = new TImportacaoLancamentoSaida(Sessao);
    Cabecalho->SetDAOLancamento(H);
    WD100 = new TImportacaoD100Sai(Sessao);
    WD100->SetDAOD100(D100);
    WD100->SetDAOLancPadrao(H);
    WD110 = new TImportacaoMovSaiD110(Sessao);
    WD110->SetDAOD110(D110);
    WD110->SetDAOLancPadrao(H);
    WD120 = new TImportacaoMovSaiD120(Sessao);
    WD120->SetDAOD120(D120);
    WD120->SetDAOLancPadrao(H);
    WD130 = new TImportacaoMovSaiD130(Sessao);
    WD130->SetDAOD130(D130);
    WD130->SetDAOLancPadrao(H);
    WD130->SetDAOTerceiro(Terceiros);
    WD160 = new TImportacaoMovSaiD160(Sessao);
    WD160->SetDAOD160(D160);
    WD160->SetDAOLancPadrao(H);
    WD160->SetDAOTerceiro(Terceiros);
    WD162 = new TImportacaoMovSaiD162(Sessao);
    WD162->SetDAOD162(D162);
    WD162->SetImportacaoD160(WD160);
    WCarTr = new TImportacaoMovSaiCarTr(Sessao);
    WCarTr->SetDAOCarTr(CarTr);
    WCarTr->SetDAOLancPadrao(H);
    WCarTr->SetDAOTerceiro(Terceiros);
  }
  ~TCorridaSaidas() {
    delete WD100;
    delete WD110;
    delete WD120;
    delete WD130;
    delete WD160;
    delete WD162;
    delete WCarTr;
    delete Sessao;
  }

  // The header of a CT-e the company issued, then its D100 (the CT-e key): the exit's key.
  int Conhecimento(int prEmp, int prNumero) {
    TImportacaoLancamentoSaida* w = Cabecalho;
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    w->SetEspecieLay("CTE");
    w->SetSerieLay("1");
    w->SetModeloLay("57");
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("12345678000190");
    w->SetRefLanLay(202403);
    w->SetValorNotaLay(M("100"));
    w->SetRegistro(false, false);
    const int k = w->GetChaveLancamento();
    WD100->InicializaVariaveis();
    WD100->SetCodEmpLay(prEmp);
    WD100->SetChaveLay(k);
    WD100->SetTipoCTeLay(0);
    WD100->SetRegistro();
    return k;
  }

  // The review: each staged exit takes a key of the server, then every table is written.
  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1));
    }
    for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{H, D100, D110, D120, D130, D160, D162, CarTr})
      d->CommitRetanning();
  }
};

class ImportacaoTransporteSaida : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3509502, 'Campinas', 26, 3509502)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Tomador', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Destinatário', "
        "'98.765.432/0001-10', 3509502)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDAPELIDOTER, BDCODCID) VALUES (47, 'Remetente', "
        "'11.222.333/0001-44', 'REM-7', 3509502)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (57, '57')");
    SQL("INSERT INTO OKA_BASE_TTABTIPOTRAN (BDCODTRAN, BDCODEXPTRAN, BDDESCTRAN) VALUES (30, 1, 'Rodoviário')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS) VALUES (55, '55')");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The stored rows of a table with the exit's company and number first, as "a|b|c" texts.
  std::vector<std::string> Linhas(const std::string& prTabela, const std::string& prColunas,
                                  const std::string& prOrdem) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select m.BDCODEMP, m.BDNUMDOCINI, " + prColunas + " from " + prTabela +
             " t join OKA_EMP_TMOVSAI m on (m.BDCODEMP = t.BDCODEMP and m.BDCHAVE = t.BDCHAVE) order by m.BDCODEMP, "
             "m.BDNUMDOCINI, " + prOrdem)) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : v.AsString());
      r.push_back(s);
    }
    return r;
  }
};

// Each row once per run: two runs store every row twice.
std::vector<std::string> DuasCorridas(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> r;
  for (const auto& l : prLinhas) r.insert(r.end(), {l, l});
  return r;
}

void Item(TImportacaoMovSaiD110& w, int prEmp, int prChave, const char* prProduto, const char* prValor) {
  w.InicializaVariaveis();
  w.SetCodEmpLay(prEmp);
  w.SetChaveLay(prChave);
  w.SetCodProdArqLay(prProduto);
  w.SetAltCodProdLay(0);
  w.SetVlrSerlay(M(prValor));
  w.SetRegistro();
}

void Municipios(TImportacaoMovSaiD120& w, int prEmp, int prChave, int prOrdemST, int prOrigem, const char* prUF) {
  w.InicializaVariaveis();
  w.SetCodEmpLay(prEmp);
  w.SetChaveLay(prChave);
  w.SetOrdemSTLay(prOrdemST);
  w.SetCodCidOrigemLay(prOrigem);
  w.SetCodCidDestinoLay(3509502);
  w.SetUF_Lay(prUF);
  w.SetPlacaVeiculoLay("ABC-1234");
  w.SetRegistro();
}

void Complemento(TImportacaoMovSaiD130& w, int prEmp, int prChave, int prOrdem, const char* prFrete,
                 const char* prIE = "#") {
  w.InicializaVariaveis();
  w.SetCodEmpLay(prEmp);
  w.SetChaveLay(prChave);
  w.Setordem(prOrdem);
  w.SetIETerConsignatarioLay(prIE);
  w.SetNomeCidOrigemLay("CAMPINAS");
  w.SetUFCidOrigemLay("SP");
  w.SetUF_Lay("sp");
  w.SetPlacaIdLay(" XYZ-9876 ");
  w.SetVlrLiqFreteLay(M(prFrete));
  w.SetVlrPedagioLay(M("-3"));  // below 0: not written
  w.SetRegistro();
}

// D110 items numbered per exit, D120 lines numbered across the exit's items, D130 rows by the
// caller's order (the same order edits and adds), a D130 with only its key still written; the same
// CT-e again in the run takes nothing, another company's exit numbers from 1; a second run of exits
// stores the same rows again (repeated exits are the review's to handle).
TEST_F(ImportacaoTransporteSaida, ItemsMunicipalitiesAndRoadCargoComplements) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    TCorridaSaidas c(FDono.get());
    const int k = c.Conhecimento(1, 300);
    Item(*c.WD110, 1, k, "FRETE", "60");
    if (wRun == 1) {
      EXPECT_EQ(c.WD110->OrdemST(), 1);
    }
    Municipios(*c.WD120, 1, k, c.WD110->OrdemST(), 3550308, "sp");
    Municipios(*c.WD120, 1, k, c.WD110->OrdemST(), 9999999, "#");  // unknown city: no code, no name
    Item(*c.WD110, 1, k, "FRETE", "30");
    Municipios(*c.WD120, 1, k, c.WD110->OrdemST(), 3550308, "SP");
    Item(*c.WD110, 1, k, "#", "10");
    Complemento(*c.WD130, 1, k, 1, "100", "123456");
    Complemento(*c.WD130, 1, k, 1, "50");  // same order: edited, amounts added, registration not kept
    Complemento(*c.WD130, 1, k, 2, "7");
    c.WD130->InicializaVariaveis();
    c.WD130->SetCodEmpLay(1);
    c.WD130->SetChaveLay(k);
    c.WD130->Setordem(3);
    c.WD130->SetRegistro();
    if (wRun == 1) {
      ASSERT_TRUE(c.D110->SearchKey("BDCODEMP;BDCHAVE;BDORDEMST", {Variant(1), Variant(k), Variant(1)}));
      EXPECT_EQ(c.D110->FN("BDCODSAIDA").AsString(), "FRETE");
      EXPECT_EQ(c.D110->FN("bdALTCODPROD").AsInteger(), 0);
      ASSERT_TRUE(c.D110->SearchKey("BDCODEMP;BDCHAVE;BDORDEMST", {Variant(1), Variant(k), Variant(3)}));
      EXPECT_TRUE(c.D110->FN("BDCODSAIDA").IsNull());
      ASSERT_TRUE(c.D120->SearchKey("BDCODEMP;BDCHAVE;BDORDEMD120", {Variant(1), Variant(k), Variant(1)}));
      EXPECT_EQ(c.D120->FN("bdNOMCIDORIG").AsString(), "São Paulo");
      ASSERT_TRUE(c.D130->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(1), Variant(k), Variant(1)}));
      EXPECT_EQ(c.D130->FN("bdNOMECIDORIGEM").AsString(), "CAMPINAS");
    }
    // The same CT-e in another file of the run: its header is found, nothing is written again.
    const int wDeNovo = c.Conhecimento(1, 300);
    EXPECT_TRUE(c.H->GetExisteLancamento());
    Item(*c.WD110, 1, wDeNovo, "FRETE", "99");
    Municipios(*c.WD120, 1, wDeNovo, 1, 3550308, "SP");
    Complemento(*c.WD130, 1, wDeNovo, 1, "99");
    const int k2 = c.Conhecimento(2, 300);
    Item(*c.WD110, 2, k2, "FRETE", "5");
    Municipios(*c.WD120, 2, k2, c.WD110->OrdemST(), 3550308, "SP");
    if (wRun == 1) {
      EXPECT_EQ(c.WD110->OrdemST(), 1);
      EXPECT_EQ(c.WD120->OrdemD120(), 1);
    }
    c.Confirma();
    ConfereLivros();
  }
  EXPECT_EQ(Linhas("OKA_EMP_TD110SAI", "t.BDORDEMST, t.BDVLRSER", "t.BDORDEMST"),
            DuasCorridas({"1|300|1|60", "1|300|2|30", "1|300|3|10", "2|300|1|5"}));
  EXPECT_EQ(Linhas("OKA_EMP_TD120COMPCON", "t.BDORDEMST, t.BDORDEMD120, t.BDCODCIDORIG, t.BDCODCIDDEST, t.BDCODUF",
                   "t.BDORDEMD120"),
            DuasCorridas({"1|300|1|1|3550308|3509502|26", "1|300|1|2|-|3509502|-",
                                      "1|300|2|3|3550308|3509502|26", "2|300|1|1|3550308|3509502|26"}));
  EXPECT_EQ(Linhas("OKA_EMP_TD130COMPCON",
                   "t.BDORDEM, t.BDCODCIDORIGEM, t.BDPLACAID, t.BDCODUF, t.BDVLRLIQFRETE, t.BDVLRPEDAGIO", "t.BDORDEM"),
            DuasCorridas({"1|300|1|3509502|XYZ-9876|26|150|-", "1|300|2|3509502|XYZ-9876|26|7|-",
                                      "1|300|3|-|-|-|-|-"}));
}

const char* const cChaveNFe = "35240311222333000144550010000000071000000074";
const char* const cMascarada = "35-2403-11.222.333/0001-44-55-001-000.000.007-100.000.007-4";

// D160 + D161 give one row with its D161 flag, a D160 alone keeps it false; cargo orders 1 and 2 and
// the D162 documents of each numbered from 1; a key with or without punctuation is stored masked and a
// second document of the same key edits it and adds; an empty D162 writes nothing; carried goods
// keep the key's digits (with or without punctuation, the same row), take their participant from
// the registry by nickname and "ISENTO" without a registration.
TEST_F(ImportacaoTransporteSaida, CargoDocumentsAndCarriedGoods) {
  EXPECT_EQ(ChaveNFeMascarada(cChaveNFe), cMascarada);
  EXPECT_EQ(ChaveNFeMascarada(cMascarada), cMascarada);
  EXPECT_EQ(ChaveNFeMascarada("3524"), "35-24-../----..-..-");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    TCorridaSaidas c(FDono.get());
    const int k = c.Conhecimento(1, 400);
    TImportacaoMovSaiD160& d = *c.WD160;
    d.InicializaVariaveis();
    d.SetCodEmpLay(1);
    d.SetChaveLay(k);
    d.SetCodTerRemetenteLay(45);
    d.SetCNPJRemetenteLay("12.345.678/0001-90");
    d.SetCodTerDestinatarioLay(0);
    d.SetCNPJTerDestinatarioLay("98.765.432/0001-10");
    d.SetCodCidRemetenteLay(3550308);
    d.SetNrDespachoLay("D-1");
    d.SetRegistro();
    const int wCarga1 = d.OrdemD160();
    // Its D161 line completes the same row.
    d.InicializaVariaveis();
    d.SetCodEmpLay(1);
    d.SetChaveLay(k);
    d.SetOrdemD160Lay(wCarga1);
    d.SetCodCidColetaLay(3509502);
    d.SetCodTranLay(1);
    d.SetRegistro();
    if (wRun == 1) {
      EXPECT_EQ(d.OrdemD160(), 1);
      ASSERT_TRUE(c.D160->SearchKey("BDCODEMP;BDCHAVE;BDORDEMCARTRANS", {Variant(1), Variant(k), Variant(1)}));
      EXPECT_EQ(c.D160->FN("BDGERAD161").AsString(), "True");
      EXPECT_EQ(c.D160->FN("bdNOMEREMETENTE").AsString(), "Tomador");
    }
    auto wDocumento = [&](int prCarga, const char* prChave, const char* prValor, const char* prSerie = "1") {
      TImportacaoMovSaiD162& w = *c.WD162;
      w.InicializaVariaveis();
      w.SetCodEmpLay(1);
      w.SetChaveLay(k);
      w.SetOrdemCarTransLay(prCarga);
      w.SetCodDocFisLay("55");
      w.SetSerieLay(prSerie);
      w.SetChaveNFELay(prChave);
      w.SetVlrDocLay(M(prValor));
      w.SetRegistro();
    };
    wDocumento(wCarga1, cChaveNFe, "10");
    wDocumento(wCarga1, "35240311222333000144550010000000081000000080", "20");
    wDocumento(wCarga1, cMascarada, "5");  // the first document again: edited, value added
    // A second cargo without D161: its flag stays false; its documents number from 1.
    d.InicializaVariaveis();
    d.SetCodEmpLay(1);
    d.SetChaveLay(k);
    d.SetNrDespachoLay("D-2");
    d.SetRegistro();
    const int wCarga2 = d.OrdemD160();
    wDocumento(wCarga2, "35240311222333000144550010000000091000000091", "7");
    // Nothing given but an empty series: no row.
    c.WD162->InicializaVariaveis();
    c.WD162->SetCodEmpLay(1);
    c.WD162->SetChaveLay(k);
    c.WD162->SetOrdemCarTransLay(wCarga2);
    c.WD162->SetSerieLay(" ");
    c.WD162->SetRegistro();
    if (wRun == 1) {
      EXPECT_EQ(wCarga2, 2);
      EXPECT_EQ(c.WD162->OrdemD162(), 1);
      EXPECT_EQ(c.D160->FN("BDGERAD161").AsString(), "False");
    }
    // Carried goods: a registration on the first, none on the second; the participant known only
    // by its nickname.
    auto wCarga = [&](const char* prChave, const char* prIE, const char* prValor) {
      TImportacaoMovSaiCarTr& w = *c.WCarTr;
      w.InicializaVariaveis();
      w.SetCodEmpLay(1);
      w.SetChaveLay(k);
      w.SetCNPJTERLay("REM-7");
      w.SetIETerLay(prIE);
      w.SetNrNotaLay(7);
      w.SetModelNotaLay(55);
      w.SetChaveNFELay(prChave);
      w.SetValTotLay(M(prValor));
      w.SetRegistro();
    };
    wCarga(cChaveNFe, "110042490114", "10");
    wCarga("35240311222333000144550010000000081000000080", "#", "20");
    wCarga(cMascarada, "#", "1");
    if (wRun == 1) {
      ASSERT_TRUE(c.CarTr->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(1), Variant(k), Variant(2)}));
      if (TField* f = c.CarTr->FindField("BDIETER")) {
        EXPECT_EQ(f->AsString(), "ISENTO");
      }
      EXPECT_EQ(c.CarTr->FN("bdNOMETER").AsString(), "Remetente");
    }
    // An empty carried-goods record writes nothing.
    c.WCarTr->InicializaVariaveis();
    c.WCarTr->SetCodEmpLay(1);
    c.WCarTr->SetChaveLay(k);
    c.WCarTr->SetCNPJTERLay("");
    c.WCarTr->SetRegistro();
    c.Confirma();
    ConfereLivros();
  }
  EXPECT_EQ(Linhas("OKA_EMP_TD160CARGATRANS",
                   "t.BDORDEMCARTRANS, t.BDCODTERREMETENTE, t.BDCODTERDESTINATARIO, t.BDCODCIDREMETENTE, "
                   "t.BDCODCIDCOLETA, t.BDCODTRAN, t.BDNRDESPACHO",
                   "t.BDORDEMCARTRANS"),
            DuasCorridas({"1|400|1|45|46|3550308|3509502|30|D-1", "1|400|2|-|-|-|-|-|D-2"}));
  EXPECT_EQ(Linhas("OKA_EMP_TD162DOCFIS", "t.BDORDEMCARTRANS, t.BDORDEMDOCFIS, t.BDCODDOCFIS, t.BDCHAVENFE, t.BDVLRDOC",
                   "t.BDORDEMCARTRANS, t.BDORDEMDOCFIS"),
            DuasCorridas({"1|400|1|1|55|" + std::string(cMascarada) + "|15",
                                      "1|400|1|2|55|35-2403-11.222.333/0001-44-55-001-000.000.008-100.000.008-0|20",
                                      "1|400|2|1|55|35-2403-11.222.333/0001-44-55-001-000.000.009-100.000.009-1|7"}));
  EXPECT_EQ(Linhas("OKA_EMP_TMOVSAICARTR", "t.BDORDEM, t.BDCODTER, t.BDNRNOTA, t.BDMODELNOTA, t.BDVALTOT", "t.BDORDEM"),
            DuasCorridas({"1|400|1|47|7|55|11", "1|400|2|47|7|55|20"}));
}

}  // namespace ImportacaoTransporteSaidaTest_
