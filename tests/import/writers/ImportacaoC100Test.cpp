// The C100 writer driven as an importer drives it: each note's header written by the header writer,
// then its C100 values through the writer, the run confirmed with the server's keys; the same note
// twice in a run and again in a second run, another company, the freight indicator by issue date, two
// documents of one entry, an indicator an action plan set, zeroed values, the C101 line, and the
// bulk import of exits on the session table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoC100Padrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoC100Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoC100 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
  }

  // The header of a note of participant 45, as the header writer writes it.
  template <class TW>
  static void Nota(TW* w, int prEmp, int prNumero, TDateTime prData = EncodeDate(2024, 3, 5)) {
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(prData);
    w->SetEspecieLay("NFE");
    w->SetSerieLay("1");
    w->SetModeloLay("55");
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("12345678000190");
    w->SetRefLanLay(202403);
    w->SetValorNotaLay(M("100"));
    w->SetRegistro(false, false);
  }

  // The review: each staged header takes a key of the server, the headers are written, then their
  // C100 rows under the new keys.
  static void Confirma(TDAOFactory* H, TDAOFactory* C) {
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
    C->CommitRetanning();
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // "company|number|indicator|freight|insurance|PIS|rebate|FCP" of the stored C100 rows of a side.
  std::vector<std::string> Linhas(const std::string& prLado) {
    std::vector<std::string> r;
    auto t = [](const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2); };
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select m.BDCODEMP, m.BDNUMDOCINI, c.BDINDFRETE, c.BDVLRFRETE, c.BDVLRSEGURO, c.BDVLRTOTPIS, "
             "c.BDVLRABATNT, c.BDVLR_FCP_UF_DEST from OKA_EMP_TC100" + prLado + " c join OKA_EMP_TMOV" + prLado +
             " m on (m.BDCODEMP = c.BDCODEMP and m.BDCHAVE = c.BDCHAVE) order by m.BDCODEMP, m.BDCHAVE"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + t(l[3]) + "|" + t(l[4]) +
                  "|" + t(l[5]) + "|" + t(l[6]) + "|" + t(l[7]));
    return r;
  }
};

// A note's C100 values, each given only when the document has it.
struct TValoresC100 {
  int IndFrete = -1;
  const char* Frete = "-1";
  const char* Seguro = "-1";
  const char* PIS = "-1";
  const char* Abatimento = "-1";
  double FCP = -1;
};

void EscreveC100(TImportacaoC100Padrao& c, int prEmp, int prChave, const TValoresC100& v) {
  c.InicializaVariaveis();
  c.SetCodEmpLay(prEmp);
  c.SetChaveLay(prChave);
  c.SetIndFreteLay(v.IndFrete);
  c.SetVlrFreteLay(M(v.Frete));
  c.SetVlrSeguroLay(M(v.Seguro));
  c.SetVlrTotPISLay(M(v.PIS));
  c.SetVLRABANTLay(M(v.Abatimento));
  c.SetVLR_FCP_UF_DESTLay(v.FCP);
  c.SetRegistro();
}

TEST_F(ImportacaoC100, TheSameNoteTwiceInARunAndAgainInASecondRunAndAnotherCompany) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* C = TOKA_EMP_TC100ENTMGR::CreateMgr(wSessao, true, true);
    H->AddAggregateDAO(C);
    ASSERT_NE(C->FindField("BDTROCAINDFRETE"), nullptr);
    ASSERT_NE(C->FindField("BDCHAVESPED"), nullptr);
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoC100Ent c(wSessao);
    c.SetDAOC100(C);
    c.SetDAOLancPadrao(H);

    Nota(w, 1, 100);
    EscreveC100(c, 1, w->GetChaveLancamento(), {0, "10", "2", "1.5", "3", 1.25});
    // Nothing that counts: seven amounts 0, no indicator, no C101 value, no rebate.
    Nota(w, 1, 101);
    EscreveC100(c, 1, w->GetChaveLancamento(), {-1, "0", "0", "0", "-1", -1});
    Nota(w, 2, 100);
    EscreveC100(c, 2, w->GetChaveLancamento(), {9, "7"});
    // The same note in another file of the run: its header is found, so its C100 is left.
    Nota(w, 1, 100);
    EXPECT_TRUE(H->GetExisteLancamento());
    EscreveC100(c, 1, w->GetChaveLancamento(), {1, "5", "5", "5", "9", 9});
    Confirma(H, C);
    ConfereLivros();
    delete wSessao;
  }
  EXPECT_EQ(Linhas("ENT"), (std::vector<std::string>{"1|100|9|10,00|2,00|1,50|3,00|1,25",
                                                     "1|100|9|10,00|2,00|1,50|3,00|1,25",
                                                     "2|100|14|7,00|-|-|-|-", "2|100|14|7,00|-|-|-|-"}));
}

TEST_F(ImportacaoC100, FreightIndicatorByIssueDate) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* w = new TImportacaoLancamentoEntrada(FDono.get());
  w->SetDAOLancamento(H);
  TImportacaoC100Ent c(FDono.get());
  c.SetDAOLancPadrao(H);
  TImportacaoC100Ent wSemCabecalho(FDono.get());
  struct {
    int Indicador;
    int Antes2018;
    int Desde2018;
  } wCasos[] = {{0, 5, 9}, {1, 6, 10}, {2, 7, 11}, {3, 8, 12}, {4, 8, 13}, {9, 8, 14}, {7, 8, 14}};
  int n = 0;
  for (const auto& k : wCasos) {
    Nota(w, 1, ++n, EncodeDate(2017, 12, 31));
    EXPECT_EQ(c.AplicaNovaOrdem(k.Indicador), k.Antes2018) << k.Indicador;
    Nota(w, 1, ++n, EncodeDate(2018, 1, 1));
    EXPECT_EQ(c.AplicaNovaOrdem(k.Indicador), k.Desde2018) << k.Indicador;
    // Without a header manager: the table before 2018.
    EXPECT_EQ(wSemCabecalho.AplicaNovaOrdem(k.Indicador), k.Antes2018) << k.Indicador;
  }
}

// Two documents of one entry (the SPED file's C100 and its repetition under the same header): the
// seven amounts are summed, the rebate and the C101 values of the second replace the first's; an
// amount of -1.00 is not given; a row whose indicator a plan set keeps it and takes the amounts;
// the zeroing flag of the header zeroes the eleven amounts and still writes the indicator; the C101
// line goes onto the written row only.
TEST_F(ImportacaoC100, TwoDocumentsOfOneEntryPlanIndicatorZeroingAndTheC101Line) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* C = TOKA_EMP_TC100ENTMGR::CreateMgr(FDono.get(), true, true);
  H->AddAggregateDAO(C);
  auto* w = new TImportacaoLancamentoEntrada(FDono.get());
  w->SetDAOLancamento(H);
  TImportacaoC100Ent c(FDono.get());
  c.SetDAOC100(C);
  c.SetDAOLancPadrao(H);
  // The C100 manager shows the rows of the header it hangs on.
  auto wLinha = [&](int prChave) {
    EXPECT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(prChave)}));
    EXPECT_TRUE(C->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(prChave)}));
    auto t = [&](const char* f) { return C->FN(f).IsNull() ? std::string("-") : C->FN(f).AsCurrency().ToFixed(2); };
    return C->FN("BDINDFRETE").AsString() + "|" + t("BDVLRFRETE") + "|" + t("BDVLRSEGURO") + "|" + t("BDVLRTOTPIS") +
           "|" + t("BDVLRABATNT") + "|" + t("BDVLR_FCP_UF_DEST") + "|" + t("BDVLRICMS_UF_DEST");
  };

  Nota(w, 1, 200);
  const int k1 = w->GetChaveLancamento();
  EscreveC100(c, 1, k1, {1, "10", "-1", "2", "3", 1});
  EscreveC100(c, 1, k1, {-1, "5", "-1.00", "1", "4", 2.5});
  EXPECT_EQ(wLinha(k1), "10|15,00|-|3,00|4,00|2,50|-");

  // An action plan set the row's indicator earlier in the run.
  C->Edit();
  C->FN("BDTROCAINDFRETE").SetAsString("1");
  C->FN("BDINDFRETE").SetAsInteger(12);
  C->Post();
  EscreveC100(c, 1, k1, {0, "1"});
  EXPECT_EQ(wLinha(k1), "12|16,00|-|3,00|4,00|2,50|-");

  Nota(w, 1, 201);
  const int k2 = w->GetChaveLancamento();
  H->SetZerarValoresNF(true);
  EscreveC100(c, 1, k2, {2, "10", "3", "2", "3", 1});
  H->SetZerarValoresNF(false);
  EXPECT_EQ(wLinha(k2), "11|0,00|0,00|0,00|0,00|0,00|0,00");

  // The C101 line (read right after its C100 line, the header still current): onto the row written,
  // and nothing for a note whose C100 was not written.
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k1)}));
  c.InicializaVariaveis();
  c.SetCodEmpLay(1);
  c.SetChaveLay(k1);
  c.SetVLRICMS_UF_DESTLay(7.5);
  c.SetRegistroC101();
  EXPECT_EQ(wLinha(k1), "12|16,00|-|3,00|4,00|2,50|7,50");
  Nota(w, 1, 202);
  c.InicializaVariaveis();
  c.SetCodEmpLay(1);
  c.SetChaveLay(w->GetChaveLancamento());
  c.SetVLRICMS_UF_DESTLay(7.5);
  c.SetRegistroC101();
  EXPECT_EQ(C->RecordCount(), 0);
  // Without a C100 manager nothing happens.
  TImportacaoC100Ent wSemDAO(FDono.get());
  wSemDAO.SetRegistroC101();

  Confirma(H, C);
  EXPECT_EQ(Linhas("ENT"), (std::vector<std::string>{"1|200|12|16,00|-|3,00|4,00|2,50", "1|201|11|0,00|0,00|0,00|0,00|0,00"}));
  ConfereLivros();
}

// An entry stored before: its header is found by the header writer of a checking import, and its
// C100 row is never touched.
TEST_F(ImportacaoC100, AnEntryFoundBeforeGetsNoC100) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* C = TOKA_EMP_TC100ENTMGR::CreateMgr(FDono.get(), true, true);
  TImportacaoC100Ent c(FDono.get());
  c.SetDAOC100(C);
  c.SetDAOLancPadrao(H);
  H->SetExisteLancamento(true);
  EscreveC100(c, 1, 1, {0, "10", "2", "1", "3", 1});
  EXPECT_EQ(C->RecordCount(), 0);
  H->SetExisteLancamento(false);
  EscreveC100(c, 1, 1, {0, "10"});
  EXPECT_EQ(C->RecordCount(), 1);
}

// Exits in bulk: the C100 rows go to the session table under the run's session and reach the
// stored table with the exits' confirmation.
TEST_F(ImportacaoC100, BulkExitsStampTheSessionAndAreConfirmedWithTheExits) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoSaidaMGR::CreateMgr(wSessao, false, true, true);
    H->SetSessaoImp(H->GetSessaoHugeFile());
    auto* C = TOKA_EMP_TC100SAIMGR::CreateMgr(wSessao, false, true, true);
    C->SetSessaoImp(H->GetSessaoImp());
    EXPECT_EQ(C->GetTableName(), "TMP_OKA_EMP_TC100SAI_TEMP");
    EXPECT_EQ(C->GetPacketRecords(), 2000);
    H->AddAggregateDAO(C);
    auto* w = new TImportacaoLancamentoSaida(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoC100Sai c(wSessao);
    c.SetDAOC100(C);
    c.SetDAOLancPadrao(H);
    for (auto [e, n] : {std::pair{1, 300}, std::pair{2, 300}}) {
      Nota(w, e, n);
      EscreveC100(c, e, w->GetChaveLancamento(), {1, "4", "-1", "0.5"});
      EXPECT_EQ(C->FN("BDSESSAO").AsInteger(), H->GetSessaoImp());
    }
    Confirma(H, C);
    ASSERT_TRUE(H->GravaTemporarioNaBase()) << H->GetErroGravacao();
    ConfereLivros();
    delete wSessao;
  }
  EXPECT_EQ(Linhas("SAI"), (std::vector<std::string>{"1|300|10|4,00|-|0,50|-|-", "1|300|10|4,00|-|0,50|-|-",
                                                     "2|300|10|4,00|-|0,50|-|-", "2|300|10|4,00|-|0,50|-|-"}));
}

// A company manager that counts its destructions.
class TEmpresasContadas : public TEmpresasMGR {
public:
  using TEmpresasMGR::TEmpresasMGR;
  ~TEmpresasContadas() override { ++*FDestruicoes; }
  int* FDestruicoes = nullptr;
};

// The writer frees only the company manager it created; handed managers are never freed.
TEST_F(ImportacaoC100, HandedManagersAreBorrowed) {
  int wDestruicoes = 0;
  auto wNova = [&] {
    auto* e = TDAOFactory::CriaDAO<TEmpresasContadas>(nullptr, "dmKVTConsulta", "tbTEMPRESAS", "TEMPRESAS", 0, tpTable,
                                                      "");
    e->FDestruicoes = &wDestruicoes;
    return std::unique_ptr<TEmpresasContadas>(e);
  };
  auto a = wNova(), b = wNova();
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  auto* C = TOKA_EMP_TC100ENTMGR::CreateMgr(FDono.get(), true, true);
  {
    auto c = std::make_unique<TImportacaoC100Sai>(FDono.get());
    ASSERT_NE(c->GetDAOEmpresaSQL(), nullptr);  // its own
    c->SetDAOEmpresaSQL(a.get());
    EXPECT_EQ(c->GetDAOEmpresaSQL(), a.get());
    c->SetDAOEmpresaSQL(b.get());
    c->SetDAOEmpresaSQL(b.get());
    c->SetDAOC100(C);
    // The plan manager set first receives the header's list of query objects.
    auto* wConsultas = new TObjListaDAOConsulta(FDono.get());
    H->SetObjListaDaoConsulta(wConsultas);
    auto* P = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), false, true);
    c->SetDAOAcoesTroca(P);
    c->SetDAOLancPadrao(H);
    EXPECT_EQ(P->GetObjListaDaoConsulta(), wConsultas);
  }
  EXPECT_EQ(wDestruicoes, 0);
  // The handed table and header managers outlive the writer.
  EXPECT_EQ(C->RecordCount(), 0);
  EXPECT_EQ(H->RecordCount(), 0);
  a.reset();
  b.reset();
  EXPECT_EQ(wDestruicoes, 2);
}

}  // namespace ImportacaoC100Test_
