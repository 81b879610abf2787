// Daily movement summaries driven as the SPED import drives them: for each D400 line the summary
// writer finds the stored summary or stages a new one in the run's session, the D400 writer takes
// its code and session; the confirmation moves the staged summaries into the registry under final
// codes unique per company and re-points the D400 and D411 rows. Second run, another company, a
// failing move, the typed lookups.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TD400.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoD400Padrao.h"
#include "import/writers/uImportacaoRMDPadrao.h"
#include "import/writers/uOKA_EMP_TRESMOVDIARIODBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ResumosMovimentoDiarioTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

struct TLinhaRMD {
  int Emp;
  int NumDoc;
  const char* Serie;
  const char* Numero;
};

class ResumosMovimentoDiario : public ::testing::Test {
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
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Consumidor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (13, '13')");
  }

  // A summary kept by hand in the registry screen: the editing manager, the server's code.
  int Cadastra(int prEmp, const std::string& prSerie, const std::string& prNumero) {
    auto* m = TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_EMP_TRESMOVDIARIO where 1 = 0");
    const int wCodigo = m->GetChaveServidor(prEmp, 0, 1);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCODIGO(wCodigo);
    m->SetSERIE(prSerie);
    m->SetSUBSERIE("");
    m->SetNUMERO(prNumero);
    m->SetDATAATIVINI(EncodeDate(2024, 1, 1));
    m->Post();
    delete m;
    return wCodigo;
  }

  static int Bilhete(TImportacaoLancamentoSaida* w, int prEmp, int prNumero) {
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    w->SetEspecieLay("BPR");
    w->SetSerieLay("1");
    w->SetModeloLay("13");
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("12345678000190");
    w->SetRefLanLay(202403);
    w->SetValorNotaLay(M("50"));
    w->SetRegistro(false, false);
    return w->GetChaveLancamento();
  }

  struct TResultadoRun {
    std::vector<std::string> Escritor;  // per line: new?|code|session given
    bool Gravou = false;
    std::string Erro;
  };

  // One SPED run over the lines: exit, summary, D400 and a D411 per line; confirmed with the server's
  // keys, then the summaries' session moved.
  TResultadoRun Importa(const std::vector<TLinhaRMD>& prLinhas) {
    TResultadoRun r;
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoSaidaMGR::CreateMgr(wSessao, true, true);
    auto* D400 = TOKA_EMP_TD400SAIMGR::CreateMgr(wSessao, true, true);
    auto* D411 = TOKA_EMP_TD411SAIMGR::CreateMgr(wSessao, true, true);
    H->AddAggregateDAO({D400, D411});
    auto* RMD = TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(wSessao, true, true, 1);
    TObjListaDAOConsulta wLista;
    auto* wW = new TImportacaoLancamentoSaida(wSessao);
    wW->SetDAOLancamento(H);
    TImportacaoRMDPadrao rmd(wSessao);
    rmd.SetDAORMD(RMD);
    TImportacaoD400Padrao d400(wSessao);
    d400.SetDAOD400(D400);
    TImportacaoD411Padrao d411(wSessao);
    d411.SetDAOD411(D411);
    for (const auto& l : prLinhas) {
      rmd.SetDAORMDBanco(TOKA_EMP_TRESMOVDIARIOMGR::GetDAO_RMD(wSessao, &wLista, TFiltroRMD(), Variant(l.Emp))
                             ->GetDAORMDExistentes());
      const int k = Bilhete(wW, l.Emp, l.NumDoc);
      rmd.InicializaVariaveis();
      rmd.getCODEMPLay(l.Emp);
      rmd.getSERIELay(l.Serie);
      rmd.getNUMEROLay(l.Numero);
      rmd.getDATAATIVINILay(EncodeDate(2024, 3, 1));
      rmd.SetRegistro();
      r.Escritor.push_back(std::string(rmd.NovoRegistro() ? "novo" : "banco") + "|" + std::to_string(rmd.CODIGOLay()) +
                           "|" + (rmd.SESSAOLay() == -1 ? "-1" : rmd.SESSAOLay() == RMD->GetSessaoImp() ? "S" : "?"));
      d400.InicializaVariaveis();
      d400.setCODEMPLay(l.Emp);
      d400.setCHAVELay(k);
      d400.setCODIGOLay(rmd.CODIGOLay());
      d400.setSESSAO_RMDLay(rmd.SESSAOLay());
      d400.setSERIE_RMDLay(rmd.SERIELay());
      d400.setNUMERO_RMDLay(rmd.NUMEROLay());
      d400.setVLRSERLay(M("50"));
      d400.SetRegistro();
      d411.InicializaVariaveis();
      d411.setCODEMPLay(l.Emp);
      d411.setCHAVELay(k);
      d411.setCODIGOLay(rmd.CODIGOLay());
      d411.setNUMDOCLay(l.NumDoc + 1000);
      d411.SetRegistro();
    }
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      EXPECT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1));
    }
    for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{H, D400, D411}) d->CommitRetanning();
    r.Gravou = RMD->GravaTemporarioNaBase();
    r.Erro = RMD->GetErroGravacao();
    delete wSessao;
    return r;
  }

  std::vector<std::string> Consulta(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : v.AsString());
      r.push_back(s);
    }
    return r;
  }
  // Per D400 row: company, note number, the summary's number through its code, the D400 session
  // mark, the D411 code equal to the D400 code.
  std::vector<std::string> D400ComResumo() {
    return Consulta(
        "select m.BDCODEMP, m.BDNUMDOCINI, r.BDNUMERO, coalesce(d.BDSESSAO_RMD, 0), "
        "(select count(*) from OKA_EMP_TD411SAI x where x.BDCODEMP = d.BDCODEMP and x.BDCHAVE = d.BDCHAVE "
        "and x.BDCODIGO = d.BDCODIGO) from OKA_EMP_TD400SAI d join OKA_EMP_TMOVSAI m on (m.BDCODEMP = d.BDCODEMP "
        "and m.BDCHAVE = d.BDCHAVE) left join OKA_EMP_TRESMOVDIARIO r on (r.BDCODEMP = d.BDCODEMP and "
        "r.BDCODIGO = d.BDCODIGO) order by 1, 2");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// A stored summary gives its code and stages nothing; new ones get 1, 2, 3 in the run with the
// session, one met twice keeps its staged code; the confirmation gives final codes unique per
// company above the stored one, and the D400/D411 rows follow. A second run finds them all stored.
TEST_F(ResumosMovimentoDiario, StagedSummariesGetFinalCodesAndD400Follows) {
  const int wGuardado = Cadastra(1, "1", "R-0");
  const std::vector<TLinhaRMD> wLinhas{{1, 10, "1", "R-0"}, {1, 11, "1", "R-1"}, {1, 12, "1", "R-2"},
                                       {1, 13, "1", "R-1"}, {1, 14, "2", "R-1"}, {2, 10, "1", "R-1"}};
  auto r = Importa(wLinhas);
  ASSERT_TRUE(r.Gravou) << r.Erro;
  EXPECT_EQ(r.Escritor, (std::vector<std::string>{"banco|" + std::to_string(wGuardado) + "|-1", "novo|1|S", "novo|2|S",
                                                  "novo|1|S", "novo|3|S", "novo|1|S"}));
  // Registry: company 1 holds the stored summary and three new ones, all codes distinct.
  auto wRegistro = Consulta("select BDCODEMP, BDSERIE, BDNUMERO, BDDATAATIVINI, BDDATAATIVFIM from "
                            "OKA_EMP_TRESMOVDIARIO order by BDCODEMP, BDSERIE, BDNUMERO");
  EXPECT_EQ(wRegistro.size(), 5u);
  EXPECT_EQ(Consulta("select count(distinct BDCODIGO), count(*) from OKA_EMP_TRESMOVDIARIO where BDCODEMP = 1"),
            std::vector<std::string>{"4|4"});
  EXPECT_EQ(Consulta("select count(*) from OKA_EMP_TRESMOVDIARIO where BDCODEMP = 1 and BDCODIGO <= " +
                     std::to_string(wGuardado)),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Consulta("select count(*) from OKA_EMP_TRESMOVDIARIO where BDDATAATIVFIM is not null"),
            std::vector<std::string>{"0"});
  const std::vector<std::string> wEsperado{"1|10|R-0|0|1", "1|11|R-1|0|1", "1|12|R-2|0|1", "1|13|R-1|0|1",
                                           "1|14|R-1|0|1", "2|10|R-1|0|1"};
  EXPECT_EQ(D400ComResumo(), wEsperado);
  // Series 2 of R-1 is another summary than series 1.
  EXPECT_EQ(Consulta("select count(distinct d.BDCODIGO) from OKA_EMP_TD400SAI d join OKA_EMP_TMOVSAI m on "
                     "(m.BDCODEMP = d.BDCODEMP and m.BDCHAVE = d.BDCHAVE) where m.BDCODEMP = 1 and "
                     "m.BDNUMDOCINI in (11, 13, 14)"),
            std::vector<std::string>{"2"});
  EXPECT_EQ(Consulta("select count(*) from TMP_OKA_EMP_TRESMOVDIARIO_TEMP"), std::vector<std::string>{"0"});
  ConfereLivros();

  // Second run of other notes naming the same summaries: all stored, codes of the registry.
  auto r2 = Importa({{1, 20, "1", "R-1"}, {2, 20, "1", "R-1"}, {2, 21, "1", "R-9"}});
  ASSERT_TRUE(r2.Gravou) << r2.Erro;
  EXPECT_EQ(r2.Escritor[0].substr(0, 6), "banco|");
  EXPECT_EQ(r2.Escritor[1].substr(0, 6), "banco|");
  EXPECT_EQ(r2.Escritor[2], "novo|1|S");
  EXPECT_EQ(Consulta("select count(*) from OKA_EMP_TRESMOVDIARIO"), std::vector<std::string>{"6"});
  EXPECT_EQ(Consulta("select count(distinct BDCODIGO), count(*) from OKA_EMP_TRESMOVDIARIO where BDCODEMP = 2"),
            std::vector<std::string>{"2|2"});
  auto wTodos = D400ComResumo();
  EXPECT_EQ(wTodos.size(), 9u);
  for (const auto& s : wTodos) EXPECT_EQ(s.substr(s.size() - 4), "|0|1") << s;
  ConfereLivros();
}

// The exits list shows each ticket's summary number through the code its D400 row holds: after the
// move of the session (final codes above the stored one) and for a summary already stored, per
// company.
TEST_F(ResumosMovimentoDiario, ExitsListShowsTheSummaryOfEachTicket) {
  Cadastra(1, "1", "R-0");
  auto r = Importa({{1, 10, "1", "R-0"}, {1, 11, "1", "R-1"}, {2, 10, "1", "R-2"}, {2, 11, "1", "R-1"}});
  ASSERT_TRUE(r.Gravou) << r.Erro;
  ConfereLivros();
  for (auto [wEmp, wEsperado] : {std::pair{1, std::vector<std::string>{"10|R-0", "11|R-1"}},
                                 std::pair{2, std::vector<std::string>{"10|R-2", "11|R-1"}}}) {
    auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
    S->GetConsultaSaida(TTextoSQL("where sai.BDCODEMP = ") << wEmp);
    std::vector<std::string> wLista;
    for (S->First(); !S->Eof(); S->Next())
      wLista.push_back(S->FN("BDNUMDOCINI").AsString() + "|" + S->FN("bdNUMERORMD").AsString());
    std::sort(wLista.begin(), wLista.end());
    EXPECT_EQ(wLista, wEsperado) << wEmp;
  }
}

// A failing move is reported with the database's text, moves nothing and keeps the rows staged.
TEST_F(ResumosMovimentoDiario, FailingMoveReported) {
  SQL("CREATE EXCEPTION E_TESTE_RMD 'resumo recusado'");
  SQL("CREATE TRIGGER TG_TESTE_RMD FOR OKA_EMP_TRESMOVDIARIO BEFORE INSERT AS BEGIN "
      "IF (NEW.BDNUMERO = 'R-2') THEN EXCEPTION E_TESTE_RMD; END");
  auto r = Importa({{1, 10, "1", "R-1"}, {1, 11, "1", "R-2"}});
  EXPECT_FALSE(r.Gravou);
  EXPECT_NE(r.Erro.find("resumo recusado"), std::string::npos) << r.Erro;
  EXPECT_EQ(Consulta("select count(*) from OKA_EMP_TRESMOVDIARIO"), std::vector<std::string>{"0"});
  // The D400 rows still name the staged codes of their session.
  EXPECT_EQ(Consulta("select count(*) from OKA_EMP_TD400SAI where BDSESSAO_RMD is not null"),
            std::vector<std::string>{"2"});
}

// Typed lookups: a quote in a number is a value; the lookup is loaded once per company and filter;
// the uniqueness check leaves the summary itself out.
TEST_F(ResumosMovimentoDiario, TypedLookupsAndUniqueKey) {
  const int a = Cadastra(1, "1", "R'1");
  const int b = Cadastra(1, "1", "R-2");
  Cadastra(2, "1", "R'1");
  auto* m = TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(FDono.get(), false);
  m->GetConsulta(Variant(1), TFiltroRMD{Variant("1"), Variant(), Variant("R'1")});
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetCODIGO(), a);
  m->GetConsulta(Variant());
  EXPECT_EQ(m->RecordCount(), 3);

  EXPECT_FALSE(m->ExisteChaveUnica(1, "1", Variant(a), "R'1", ""));
  EXPECT_TRUE(m->ExisteChaveUnica(1, "1", Variant(b), "R'1", ""));
  EXPECT_TRUE(m->ExisteChaveUnica(1, "1", Variant(), "R'1", ""));
  EXPECT_FALSE(m->ExisteChaveUnica(3, "1", Variant(), "R'1", ""));

  TObjListaDAOConsulta wLista;
  auto* l = TOKA_EMP_TRESMOVDIARIOMGR::GetDAO_RMD(FDono.get(), &wLista, TFiltroRMD(), Variant(1));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(TOKA_EMP_TRESMOVDIARIOMGR::GetDAO_RMD(FDono.get(), &wLista, TFiltroRMD(), Variant(1)), l);
  EXPECT_EQ(TOKA_EMP_TRESMOVDIARIOMGR::GetDAO_RMD(FDono.get(), nullptr, TFiltroRMD(), Variant(1)), nullptr);
  EXPECT_EQ(l->GetDAORMDExistentes()->RecordCount(), 2);
  Cadastra(1, "1", "R-3");
  l->SetDAO_RMD_Existentes(Variant(1));
  EXPECT_EQ(l->GetDAORMDExistentes()->RecordCount(), 2);  // same company and filter: not read again
  l->SetDAO_RMD_Existentes(Variant(1), TFiltroRMD{Variant(), Variant(), Variant("R-3")});
  EXPECT_EQ(l->GetDAORMDExistentes()->RecordCount(), 1);
  l->SetDAO_RMD_Existentes(Variant(2));
  EXPECT_EQ(l->GetDAORMDExistentes()->RecordCount(), 1);
}

}  // namespace ResumosMovimentoDiarioTest_
