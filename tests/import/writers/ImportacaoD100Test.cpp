// The D100 writer driven as an importer drives it: each CT-e's header written by the header writer,
// then its D100 values through the writer of its side, the run confirmed with the server's keys; the
// same document twice in a run and again in a second run, another company; the freight indicator by
// issue date, rates that are not summed, the registries looked up, the cities, the D101 line and the
// documents that write nothing; session exits of two runs and companies keyed by the review.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoD100Test_ {

// The review's key step alone, as the confirmation runs it.
class TRevisaoChaves : public TUtilImportacao_Padrao_YK_Treeview {
public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;
  void Chaves() { GetChaveServidor(); }
};

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoD100 : public ::testing::Test {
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
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Transportadora', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (57, '57')");
    SQL("INSERT INTO OKA_BASE_TTABCTA (BDCODCTA, BDCONTACTA, BDDESCCTA) VALUES (701, '3.1.01', 'Fretes')");
    SQL("INSERT INTO OKA_BASE_TTABNATFRETE (BDCODNATF, BDCODEXPNATF, BDDESCNATF) VALUES (3, '2', 'Compras')");
    SQL("INSERT INTO OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP, BDDESCRICAO) VALUES (14, '07', 'Fretes')");
    SQL("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST, BDDESCRICAO) VALUES (90, 101, '06', 'Zero')");
  }

  // The header of a CT-e of participant 45, as the header writer writes it.
  template <class TW>
  static void Conhecimento(TW* w, int prEmp, int prNumero, TDateTime prData = EncodeDate(2024, 3, 5)) {
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(prData);
    w->SetEspecieLay("CTE");
    w->SetSerieLay("1");
    w->SetModeloLay("57");
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("12345678000190");
    w->SetRefLanLay(202403);
    w->SetValorNotaLay(M("100"));
    w->SetRegistro(false, false);
  }

  // The review: each staged header takes a key of the server, then the headers and the D100 rows
  // are written under the new keys.
  static void Confirma(TDAOFactory* H, TDAOFactory* D) {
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
    D->CommitRetanning();
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // "company|number|indicator|PIS|PIS base|PIS rate|COFINS rate|CST PIS|account|freight nature|
  // origin|destination|FCP|CT-e key" of the stored D100 rows of a side.
  std::vector<std::string> Linhas(const std::string& prLado) {
    std::vector<std::string> r;
    auto t = [](const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2); };
    auto s = [](const Variant& v) { return v.IsNull() ? std::string("-") : v.AsString(); };
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select m.BDCODEMP, m.BDNUMDOCINI, d.BDINDFRETE, d.BDVLRPIS, d.BDVL_BC_PIS, d.BDALIQ_PIS, d.BDALIQ_COF, "
             "d.BDCODCSTPIS, d.BDCODCTA, d.BDCODNATF, d.BDCIDORIGEM, d.BDCIDDEST, d.BDVLR_FCP_UF_DEST, d.BDCHAVECTE "
             "from OKA_EMP_TD100" + prLado + " d join OKA_EMP_TMOV" + prLado +
             " m on (m.BDCODEMP = d.BDCODEMP and m.BDCHAVE = d.BDCHAVE) order by m.BDCODEMP, m.BDNUMDOCINI, m.BDCHAVE"))
      r.push_back(s(l[0]) + "|" + s(l[1]) + "|" + s(l[2]) + "|" + t(l[3]) + "|" + t(l[4]) + "|" + t(l[5]) + "|" +
                  t(l[6]) + "|" + s(l[7]) + "|" + s(l[8]) + "|" + s(l[9]) + "|" + s(l[10]) + "|" + s(l[11]) + "|" +
                  t(l[12]) + "|" + s(l[13]));
    return r;
  }
};

// A document's D100 values, each given only when the document has it.
struct TValoresD100 {
  int IndFrete = -1;
  const char* PIS = "-1";
  const char* BasePIS = "-1";
  const char* AliqPIS = "-1";
  const char* AliqCof = "-1";
  const char* CSTPIS = "#";
  const char* Conta = "#";
  const char* NatFrete = "#";
  int IBGEOrigem = -1;
  const char* NomeDestino = "#";
  const char* UFDestino = "#";
  double FCP = -1;
  const char* ChaveCTe = "#";
};

void EscreveD100(TImportacaoD100Padrao& d, int prEmp, int prChave, const TValoresD100& v,
                 TDateTime prData = EncodeDate(2024, 3, 5)) {
  d.InicializaVariaveis();
  d.SetCodEmpLay(prEmp);
  d.SetChaveLay(prChave);
  d.SetDataEmi(prData);
  d.SetIndFreteLay(v.IndFrete);
  d.SetVlrPISLay(M(v.PIS));
  d.SetVlr_BC_PISLay(M(v.BasePIS));
  d.SetAliq_PISLay(M(v.AliqPIS));
  d.SetAliq_CofLay(M(v.AliqCof));
  d.SetCSTPISLay(v.CSTPIS);
  d.SetCodCtaSpedLay(v.Conta);
  d.SetCodNatFreteLay(v.NatFrete);
  d.SetCIDORIGEMIBGELay(v.IBGEOrigem);
  d.SetCIDDESTNOMELay(v.NomeDestino);
  d.SetCIDDESTSIGLAUFLay(v.UFDestino);
  d.SetVLR_FCP_UF_DESTLay(v.FCP);
  d.SetChaveCTeLay(v.ChaveCTe);
  d.SetRegistro();
}

const char* const cChave = "3524.0312.3456.7800.0190-5700.1000.0001.0010.0000.0019";

// Two D100 lines of one incoming CT-e add values and bases but keep the first rate; the same
// CT-e in a second file of the run finds its header and writes nothing; another company's CT-e
// of the same number has its own row; a second run stores the same rows again.
TEST_F(ImportacaoD100, IncomingTwiceInARunAgainInASecondRunAndAnotherCompany) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* D = TOKA_EMP_TD100ENTMGR::CreateMgr(wSessao, true, true);
    H->AddAggregateDAO(D);
    H->SetDAONotasExistentes(Variant(1), "");
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoD100Ent d(wSessao);
    d.SetDAOD100(D);
    d.SetDAOLancPadrao(H);

    Conhecimento(w, 1, 100);
    const int k = w->GetChaveLancamento();
    EscreveD100(d, 1, k, {0, "1.65", "100", "1.65", "7.6", "50", "3.1.01", "2", 3550308, "campinas ", "sp", 2.5,
                          cChave});
    // The same document's second D100 line: values and bases added, the rates kept.
    EscreveD100(d, 1, k, {-1, "1.65", "100", "1.65", "7.6"});
    // An unknown freight nature on a row without one: nature 1.
    Conhecimento(w, 2, 100);
    EscreveD100(d, 2, w->GetChaveLancamento(), {1, "-1", "-1", "-1", "-1", "#", "9.9.99", "77"});
    // The first CT-e again: its header is found, nothing is written.
    Conhecimento(w, 1, 100);
    EXPECT_TRUE(H->GetExisteLancamento());
    EscreveD100(d, 1, w->GetChaveLancamento(), {2, "9", "9", "9", "9"});
    Confirma(H, D);
    ConfereLivros();
    delete wSessao;
  }
  const std::string wPrimeiro = "1|100|5|3,30|200,00|1,65|7,60|50|701|3|3550308|3509502|2,50|"
                                "35240312345678000190570010000001001000000019";
  const std::string wOutra = "2|100|6|-|-|-|-|-|-|1|-|-|-|-";
  EXPECT_EQ(Linhas("ENT"), (std::vector<std::string>{wPrimeiro, wPrimeiro, wOutra, wOutra}));
}

TEST_F(ImportacaoD100, FreightIndicatorByIssueDate) {
  TImportacaoD100Ent d(FDono.get());
  EXPECT_EQ(d.AplicaNovaOrdem(0), 5) << "no date ever set";
  struct {
    int Indicador;
    int Ate30Junho2012;
    int Depois;
  } wCasos[] = {{0, 1, 5}, {1, 2, 6}, {2, 3, 7}, {3, 4, 8}, {9, 8, 8}};
  for (const auto& c : wCasos) {
    d.SetDataEmi(EncodeDate(2012, 6, 30));
    EXPECT_EQ(d.AplicaNovaOrdem(c.Indicador), c.Ate30Junho2012) << c.Indicador;
    d.SetDataEmi(EncodeDate(2012, 7, 1));
    EXPECT_EQ(d.AplicaNovaOrdem(c.Indicador), c.Depois) << c.Indicador;
    // InicializaVariaveis keeps the date.
    d.InicializaVariaveis();
    EXPECT_EQ(d.AplicaNovaOrdem(c.Indicador), c.Depois) << c.Indicador;
  }
}

// Exits in bulk, as the CT-e import of issued documents runs: the revenue nature found for
// another CST by the code alone, no freight nature, the D101 line onto the written row, the run's
// session stamped; a document with only cities and D101 values writes no row and its D101 line
// changes nothing; a second run stages and stores the same rows again (repeated exits are the
// review's to handle).
TEST_F(ImportacaoD100, BulkExitsRevenueNatureD101LineAndDocumentsThatWriteNothing) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoSaidaMGR::CreateMgr(wSessao, false, true, true);
    H->SetSessaoImp(H->GetSessaoHugeFile());
    auto* D = TOKA_EMP_TD100SAIMGR::CreateMgr(wSessao, false, true, true);
    D->SetSessaoImp(H->GetSessaoImp());
    EXPECT_EQ(D->GetTableName(), "TMP_OKA_EMP_TD100SAI_TEMP");
    H->AddAggregateDAO(D);
    H->SetDAONotasExistentes(Variant(1), "");
    auto* w = new TImportacaoLancamentoSaida(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoD100Sai d(wSessao);
    d.SetDAOD100(D);
    d.SetDAOLancPadrao(H);

    Conhecimento(w, 1, 200);
    const int k = w->GetChaveLancamento();
    d.InicializaVariaveis();
    d.SetCodEmpLay(1);
    d.SetChaveLay(k);
    d.SetDataEmi(EncodeDate(2012, 6, 30));
    d.SetIndFreteLay(3);
    d.SetCSTCofLay("50");
    d.SetCodNatRecLay(101);
    d.SetCodNatFreteLay("2");
    d.SetRegistro();
    // The D101 line: the same writer, without InicializaVariaveis.
    d.SetVLRICMS_UF_DESTLay(4.5);
    d.SetRegistroD101();
    {
      ASSERT_TRUE(D->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)}));
      EXPECT_EQ(D->FN("BDCODNATRec").AsInteger(), 90);
      EXPECT_EQ(D->FN("BDCODCSTCOF").AsInteger(), 50);
      EXPECT_EQ(D->FN("BDSESSAO").AsInteger(), H->GetSessaoImp());
      EXPECT_TRUE(D->FN("BDCODNATF").IsNull());
      EXPECT_DOUBLE_EQ(D->FN("BDVLRICMS_UF_DEST").AsFloat(), 4.5);
    }
    Conhecimento(w, 2, 201);
    const int k2 = w->GetChaveLancamento();
    EscreveD100(d, 2, k2, {-1, "0", "0", "0", "0", "#", "#", "#", 3550308, "Campinas", "SP", 3});
    d.SetRegistroD101();
    EXPECT_FALSE(D->SearchKey("BDCODEMP;BDCHAVE", {Variant(2), Variant(k2)}));
    Confirma(H, D);
    ASSERT_TRUE(H->GravaTemporarioNaBase()) << H->GetErroGravacao();
    ConfereLivros();
    delete wSessao;
  }
  const std::string wLinha = "1|200|4|-|-|-|-|-|-|-|-|-|-|-";
  EXPECT_EQ(Linhas("SAI"), (std::vector<std::string>{wLinha, wLinha}));
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select BDVLRICMS_UF_DEST, BDCODNATREC from OKA_EMP_TD100SAI")[0][1].AsString(),
            "90");
}

}  // namespace ImportacaoD100Test_

namespace ImportacaoD100Test_ {

// Exits staged in a session by the writers, keyed by the plain review's key step: each run's new
// exits of each company take keys of the server past those stored by the run before, their D100
// rows follow them, nothing stored is overwritten.
TEST_F(ImportacaoD100, SessionExitsOfEveryRunAndCompanyTakeServerKeysInTheReview) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoSaidaMGR::CreateMgr(wSessao, false, true, true);
    H->SetSessaoImp(H->GetSessaoHugeFile());
    H->SetDescricaoTreeViewImportacao(nodo::cSaidas);
    auto* D = TOKA_EMP_TD100SAIMGR::CreateMgr(wSessao, false, true, true);
    D->SetSessaoImp(H->GetSessaoImp());
    H->AddAggregateDAO(D);
    H->SetDAONotasExistentes(Variant(1), "");
    auto* w = new TImportacaoLancamentoSaida(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoD100Sai d(wSessao);
    d.SetDAOD100(D);
    d.SetDAOLancPadrao(H);
    // Run 1: numbers 300, 301 of company 1 and 400 of company 2; run 2: 310, 311 and 410.
    for (const auto& [e, n] : std::vector<std::pair<int, int>>{{1, 300}, {1, 301}, {2, 400}}) {
      const int wNumero = n + (wRun - 1) * 10;
      Conhecimento(w, e, wNumero);
      const int k = w->GetChaveLancamento();
      d.InicializaVariaveis();
      d.SetCodEmpLay(e);
      d.SetChaveLay(k);
      d.SetDataEmi(EncodeDate(2024, 3, 5));
      d.SetIndFreteLay(1);
      d.SetVLR_FCP_UF_DESTLay(wNumero);
      d.SetRegistro();
      ASSERT_TRUE(D->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)})) << wNumero;
    }
    H->CommitRetanning();
    D->CommitRetanning();
    auto* r = new TRevisaoChaves(wSessao);
    r->SetListaDAO({H});
    r->Chaves();
    ASSERT_TRUE(H->GravaTemporarioNaBase()) << H->GetErroGravacao();
    ConfereLivros();
    delete wSessao;
  }
  // Each exit with its own D100 (its FCP carries its number), keys distinct per company.
  std::vector<std::string> wLinhas;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "select m.BDCODEMP || '|' || m.BDNUMDOCINI || '|' || cast(d.BDVLR_FCP_UF_DEST as integer) from "
           "OKA_EMP_TD100SAI d join OKA_EMP_TMOVSAI m on m.BDCODEMP = d.BDCODEMP and m.BDCHAVE = d.BDCHAVE "
           "order by m.BDCODEMP, m.BDNUMDOCINI"))
    wLinhas.push_back(l[0].AsString());
  EXPECT_EQ(wLinhas, (std::vector<std::string>{"1|300|300", "1|301|301", "1|310|310", "1|311|311", "2|400|400",
                                               "2|410|410"}));
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(distinct BDCODEMP * 100000 + BDCHAVE) from OKA_EMP_TMOVSAI")
                .AsInteger(),
            6);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVSAI_TEMP").AsInteger(), 0);
}

}  // namespace ImportacaoD100Test_
