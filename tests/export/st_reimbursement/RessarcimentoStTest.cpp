// The ICMS-ST reimbursement as the host runs it: entries and exits with ICMS-ST saved through their
// managers for Santa Catarina companies, the DRCST assessment staged, computed, completed with its
// E111 adjustments (twice, and for a second company), its register tree loaded and its problems
// listed; then the files of SC, SP, PR and MG companies written by the state-dispatching export and
// checked against their layout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "export/st_reimbursement/uExportacaoDRCSTDBMGR.h"
#include "export/st_reimbursement/uOKA_BASE_TPLANOACOESCONFDRCSTDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCSTSPDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCST_2110DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/NotasRessarcimentoSt.h"
#include "support/EstruturaRessarcimentoSt.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace RessarcimentoStTest_ {

// A product line of a fixture document: product, quantity, value, ST base and ICMS-ST (entries),
// freight and IPI as the notes bring them.
struct TLinhaSt {
  int Produto;
  const char* Qtd;
  const char* Valor;
  const char* BaseST = "0";
  const char* ValorST = "0";
  const char* Frete = "0";
  const char* IPI = "0";
};

std::string LeArquivoSt(const std::string& prArquivo) {
  std::ifstream in(prArquivo, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr int cSC = 31, cSC2 = 32, cSP = 33, cMG = 34, cPR = 35;

}  // namespace RessarcimentoStTest_

using namespace RessarcimentoStTest_;

class RessarcimentoSt : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  TInconsistencias_KVT* FLista = nullptr;
  std::string FPasta;
  int FChave = 0;
  int FArvores = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::string Txt(const std::string& s) { return Con().ValorSQL(s).AsStringDef(); }
  int UF(const char* prSigla) {
    TTextoSQL w("select BDCODUF from TUF where BDSIGLAUF = ");
    w.Literal(prSigla);
    return static_cast<int>(Num(w.Texto()));
  }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FResp.SetOkAutomatico(true);
    FPasta = (teste::PastaDoProcesso() /
              ("drcst_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                 .string();
    std::filesystem::remove_all(FPasta);
    std::filesystem::create_directories(FPasta);
    FLista = new TInconsistencias_KVT(FDono.get());
    TPackagesUtil::RegistraTela("TfrConsulta_TreeView_Apuracao_DRCST", [this](const TPedidoTela&) { ++FArvores; });
    const struct {
      int Cod;
      const char* Nome;
      const char* UF;
    } cCidades[] = {{4205407, "Florianópolis", "SC"}, {3550308, "São Paulo", "SP"}, {3106200, "Belo Horizonte", "MG"},
                    {4106902, "Curitiba", "PR"}};
    for (const auto& c : cCidades) {
      TTextoSQL w("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (");
      w << c.Cod << ", ";
      w.Literal(c.Nome);
      w << ", " << UF(c.UF) << ")";
      SQL(w.Texto());
    }
    const struct {
      int Cod;
      const char* Nome;
      int Cidade;
    } cEmpresas[] = {{cSC, "Distribuidora Catarinense de Bebidas Ltda", 4205407},
                     {cSC2, "Atacado Ilha", 4205407},
                     {cSP, "Comércio Paulista", 3550308},
                     {cMG, "Mineira Distribuição", 3106200},
                     {cPR, "Paranaense Atacadista", 4106902}};
    for (const auto& e : cEmpresas) {
      TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID) values (");
      w << e.Cod << ", ";
      w.Literal(e.Nome);
      w << ", '12.345.678/0001-95', '255.123.456', " << e.Cidade << ")";
      SQL(w.Texto());
    }
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (601, 'Cervejaria Sul', '22.333.444/0001-90')");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (602, 'Consumidor Final', '123.456.789-09')");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (603, 'Bar do Porto', '33.444.555/0001-81')");
    for (int e : {cSC, cSC2}) {
      TTextoSQL p("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (");
      p << e << ", '100', 'Cerveja lata 350 ml', 'CERV350')";
      SQL(p.Texto());
    }
    // The plan of the SC companies: rate 17, E111 credit 9001 and debit 9002.
    SQL("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODAJUPAD, BDDESCAJU) values (9001, 'SC020001', "
        "'Ressarcimento ST')");
    SQL("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODAJUPAD, BDDESCAJU) values (9002, 'SC000002', "
        "'Complemento ST')");
    SQL("insert into OKA_BASE_TPLACONFDRCST (BDCODPLACONFDRCST, BDDESCRICAO, BDPLANODEFAULT) values (1, 'Bebidas', "
        "'FALSE')");
    SQL("insert into OKA_BASE_TPLANOACOESCONFDRCST (BDCODPLACONFDRCST, BDCHAVE, BDTIPOOPER, BDALIQINTERNA, BDGERAE111, "
        "BDCODAJUICMS_CRED, BDCODAJUICMS_DEB) values (1, 1, 0, 17, 'TRUE', 9001, 9002)");
    for (int e : {cSC, cSC2}) {
      TTextoSQL p("insert into OKA_BASE_TEMPPARESTSC (BDCODEMP, BDREFEMP, BDCODPLACONFDRCST) values (");
      p << e << ", 202401, 1)";
      SQL(p.Texto());
    }
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrConsulta_TreeView_Apuracao_DRCST");
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // A document of company prEmp saved through its managers: one item of nature prNatureza whose
  // product lines are prLinhas.
  void Nota(bool prSaida, int prEmp, int prRef, int prParticipante, int prNatureza, const std::vector<TLinhaSt>& prLinhas) {
    const int wChave = ++FChave;
    std::vector<teste::TLinhaNotaSt> wLinhas;
    for (const TLinhaSt& l : prLinhas) wLinhas.push_back({l.Produto, l.Qtd, l.Valor, l.BaseST, l.ValorST, "0", l.Frete, l.IPI});
    teste::NotaSt(FDono.get(), prSaida, prEmp, wChave, prRef, prParticipante, prNatureza, wLinhas, 4000 + wChave, 8);
  }

  // A month of company prEmp: a purchase of 10 cans at an ST base of 1.000,00 (100,00 each) with
  // freight and IPI, a sale of 4 to a consumer at 360,00 (below the ST base of 400,00: 40,00 to
  // reimburse at 17 %) and of 2 to a bar at 230,00 (above the base of 200,00: 30,00 to complement).
  void MesPadrao(int prEmp, int prRef) {
    Nota(false, prEmp, prRef, 601, 1403000, {{100, "10", "1200.00", "1000.00", "36.00", "50.00", "40.00"}});
    Nota(true, prEmp, prRef, 602, 5405000, {{100, "4", "360.00"}});
    Nota(true, prEmp, prRef, 603, 5405000, {{100, "2", "230.00"}});
  }

  // The assessment manager as the screen hands it its edits.
  TOKA_EMP_TDRCSTGERMGR* Gerente(std::vector<int> prEmpresas, int prRefIni, int prRefFim, int prContador = 0) {
    auto* m = TOKA_EMP_TDRCSTGERMGR::CreateMgr(FDono.get(), true);
    auto* e = new TEdit_Codigo_Search_KVT(FDono.get());
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(std::move(prEmpresas));
    m->SetEditCODEMP(e);
    if (prContador > 0) {
      auto* c = new TEdit_Codigo_Search_KVT(FDono.get());
      c->SetValor(prContador);
      m->SetEditCont(c);
    }
    auto* i = new TEdit_Date_Padrao_KVT(FDono.get());
    i->SetData(EncodeDate(prRefIni / 100, prRefIni % 100, 1));
    auto* f = new TEdit_Date_Padrao_KVT(FDono.get());
    f->SetData(EndOfTheMonth(EncodeDate(prRefFim / 100, prRefFim % 100, 1)));
    m->SetEditDataInicio(i);
    m->SetEditDataFim(f);
    return m;
  }
  TOKA_EMP_TDRCSTGERMGR* Apura(std::vector<int> prEmpresas, int prRefIni, int prRefFim, int prContador = 0) {
    auto* m = Gerente(std::move(prEmpresas), prRefIni, prRefFim, prContador);
    EXPECT_TRUE(m->PodeIniciar());
    m->NovaSessao();
    m->InsertEmpresas();
    m->ExecutaApuracao();
    return m;
  }
  std::vector<std::string> Avisos() {
    std::vector<std::string> w;
    for (int i = 0; i < FLista->Count(); ++i) w.push_back(FLista->Items(i).FMensagem);
    return w;
  }
  // Every column of the E111 rows and links of a company, in key order.
  std::string E111(int prEmp) {
    std::string w;
    TTextoSQL s(
        "select e.BDORDEME111220, e.BDCODAJUICMS, e.BDREFERENCIA, e.BDDESCCOMP, cast(cast(e.BDVLRAJU as numeric(18, 4)) as varchar(20)), "
        "l.BDREFERENCIA from "
        "OKA_EMP_TAJUICMSE111 e left join TOL_OKA_EMP_DRCST_TE111 l on (l.BDCODEMP = e.BDCODEMP and l.BDORDEME111220 "
        "= e.BDORDEME111220) where e.BDCODEMP = ");
    s << prEmp << " order by e.BDORDEME111220";
    for (const auto& r : Con().ConsultaSQL(s.Texto())) {
      for (const auto& c : r) w += (c.IsNull() ? std::string("null") : c.AsString()) + ";";
      w += "\n";
    }
    return w;
  }
  // The key block of the E111 rows whose highest key is prChave for the next request of prQtd.
  void ProximaChaveE111(int prChave, int prQtd) {
    SQL("alter sequence GEN_CHAVE_OKA_EMP_TAJUICMSE111 restart with " + std::to_string(prChave - prQtd));
  }
};

// ---- registers ---------------------------------------------------------------------------------

TEST_F(RessarcimentoSt, ARegisterTableLoadsItsRegisterChildrenAndLeavesAnotherKindAlone) {
  MesPadrao(cSC, 202403);
  Apura({cSC}, 202403, 202403);
  auto* r = TOKA_EMP_TDRCST_2113MGR::CreateMgr(FDono.get(), false);
  auto* wOutro = TSQLMGR::CreateMgr(r);
  r->AddAggregateDAO(wOutro);
  r->CarregaDao("D.BDCODEMP = 31");
  EXPECT_EQ(r->RecordCount(), 2);
  EXPECT_TRUE(r->Dao2114()->Active());
  EXPECT_TRUE(r->Dao2115()->Active());
  EXPECT_FALSE(wOutro->Active());
  // Seven equalities of the current line, in order.
  r->First();
  const std::string f = r->GetFiltroRegistroAtual();
  EXPECT_EQ(f.rfind("BDCODEMP = 31 AND BDREFERENCIA = 202403 AND BDCODPROD = 100 AND BDIND_OPER = 0 AND BDCHAVE = ", 0), 0u)
      << f;
  EXPECT_NE(f.find(" AND BDORDEM = 1 AND BDORDEMPRO = 1"), std::string::npos) << f;
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDRCST_2113 where " + f), 1);
}

TEST_F(RessarcimentoSt, AFilterWithoutRowsLeaves2110AndEveryChildEmpty) {
  MesPadrao(cSC, 202403);
  Apura({cSC}, 202403, 202403);
  auto* r = TOKA_EMP_TDRCST_2110MGR::CreateMgr(FDono.get(), false);
  r->CarregaDao("D.BDCODEMP = 999");
  for (TDAOFactory* d : std::vector<TDAOFactory*>{r, r->Dao2112(), r->Dao2113(), r->Dao2113()->Dao2114(),
                                                  r->Dao2113()->Dao2115(), r->Dao2120(), r->Dao2121(), r->Dao2130(),
                                                  r->Dao2130()->Dao2132(), r->Dao2130()->Dao2133(),
                                                  r->Dao2130()->Dao2134()}) {
    EXPECT_TRUE(d->Active()) << d->GetTableName();
    EXPECT_TRUE(d->IsEmpty()) << d->GetTableName();
  }
}

TEST_F(RessarcimentoSt, TheComputedDocumentColumnsTakeTheRightDocumentAndDate) {
  MesPadrao(cSC, 202403);
  Apura({cSC}, 202403, 202403);
  // The consumer's CPF and the bar's CNPJ on 2113; a 2114 row with both shows the CNPJ.
  auto* s = TOKA_EMP_TDRCST_2113MGR::CreateMgr(FDono.get(), false);
  SQL("update OKA_EMP_TDRCST_2113 set BDCNPJ = '99.888.777/0001-66' where BDCPF is not null");
  s->CarregaDao("D.BDCODEMP = 31");
  ASSERT_TRUE(s->SearchKey("BDCPF", {Variant("123.456.789-09")}));
  EXPECT_EQ(s->FN("BDCGCTER").AsString(), "123.456.789-09");
  SQL("insert into OKA_EMP_TDRCST_2114 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDIND_OPER, BDCHAVE, BDORDEM, BDORDEMPRO, "
      "BDCNPJ, BDCPF) select BDCODEMP, BDREFERENCIA, BDCODPROD, BDIND_OPER, BDCHAVE, BDORDEM, BDORDEMPRO, BDCNPJ, BDCPF "
      "from OKA_EMP_TDRCST_2113 where BDCPF is not null");
  s->CarregaDao("D.BDCODEMP = 31");
  ASSERT_TRUE(s->SearchKey("BDCPF", {Variant("123.456.789-09")}));
  ASSERT_EQ(s->Dao2114()->RecordCount(), 1);
  EXPECT_EQ(s->Dao2114()->FN("BDCGCTER").AsString(), "99.888.777/0001-66");
  // A 2130 line without entry date shows its issue date.
  SQL("update OKA_EMP_TDRCST_2130 set BDDT_E = null");
  auto* e = TOKA_EMP_TDRCST_2130MGR::CreateMgr(FDono.get(), false);
  e->CarregaDao("D.BDCODEMP = 31");
  ASSERT_EQ(e->RecordCount(), 1);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", e->FN("BDDT_LAN").AsDateTime()), "2024-03-06");
}

// ---- the assessment ----------------------------------------------------------------------------

TEST_F(RessarcimentoSt, TwoRunsOfThreeMonthsGiveOneSetOfRegistersAndOfLinkedE111Rows) {
  for (int r : {202403, 202404, 202405}) MesPadrao(cSC, r);
  MesPadrao(cSC2, 202404);
  // Three credits of company 31 take the block 120, 119, 118.
  ProximaChaveE111(120, 3);
  auto* m = Apura({cSC}, 202403, 202405);
  EXPECT_EQ(FArvores, 1);
  EXPECT_EQ(m->GetQtdE111Gerados(), 3);
  // 6 cans sold for 590,00 against an ST base of 600,00: 10,00 below it, 1,70 to reimburse at 17 %.
  EXPECT_EQ(Txt("select BDVL_ICMS_ST_REST || '/' || BDVL_ICMS_ST_COMPL || '/' || BDQTDE_T_V_CF || '/' || "
                "BDVL_T_BCST_V_CF || '/' || BDCOD_ITEM from OKA_EMP_TDRCST_2110 where BDCODEMP = 31 and BDREFERENCIA = "
                "202404"),
            "1.7000/0.0000/6.0000/600.0000/CERV350");
  EXPECT_EQ(Txt("select BDSD_ICMS_ST_REST || '/' || BDSD_ICMS_ST_COMPL from OKA_EMP_TDRCST_RESUMO where BDCODEMP = 31 "
                "and BDREFERENCIA = 202405"),
            "1.7000/0.0000");
  EXPECT_EQ(E111(cSC),
            "118;9001;202405;Ressarcimento de ICMS ST apurado no DRCST;1.7000;202405;\n"
            "119;9001;202404;Ressarcimento de ICMS ST apurado no DRCST;1.7000;202404;\n"
            "120;9001;202403;Ressarcimento de ICMS ST apurado no DRCST;1.7000;202403;\n");
  // The tree holds the run's companies and months.
  EXPECT_EQ(m->Dao2110()->RecordCount(), 3);
  EXPECT_EQ(m->DaoResumo()->RecordCount(), 3);
  // The exit lines shown are those of the product-month the tree stands on.
  EXPECT_EQ(m->Dao2110()->Dao2113()->RecordCount(), 2);
  m->Dao2110()->Last();
  EXPECT_EQ(m->Dao2110()->Dao2113()->FN("BDREFERENCIA").AsInteger(), 202405);
  const std::string wRegistros = Txt(
      "select list(BDCODEMP || '-' || BDREFERENCIA || '-' || BDCODPROD || '-' || BDVL_T_BCST_V_CF, ',') from "
      "OKA_EMP_TDRCST_2110");
  // The E111 screen tells the rows the assessment generated.
  auto* e = TOKA_EMP_TAJUICMSE111MGR::CreateMGR(FDono.get(), false, false);
  e->GetConsulta(TTextoSQL(" where BDCODEMP = 31"));
  ASSERT_EQ(e->RecordCount(), 3);
  EXPECT_EQ(e->FN("bdORIGEM").AsString(), "Lançamento originado da apuração de complemento e restituição de ICMS ST");

  // A second run of the same months replaces everything: one set of registers, of E111 rows and
  // links; company 32 was not touched.
  ProximaChaveE111(130, 3);
  Apura({cSC}, 202403, 202405);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TAJUICMSE111 where BDCODEMP = 31"), 3);
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_DRCST_TE111 where BDCODEMP = 31"), 3);
  EXPECT_EQ(Num("select min(BDORDEME111220) from OKA_EMP_TAJUICMSE111 where BDCODEMP = 31"), 128);
  EXPECT_EQ(Txt("select list(BDCODEMP || '-' || BDREFERENCIA || '-' || BDCODPROD || '-' || BDVL_T_BCST_V_CF, ',') from "
                "OKA_EMP_TDRCST_2110"),
            wRegistros);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDRCSTGER where BDCODEMP = 31"), 3);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDRCSTGER where BDCODEMP = 32"), 0);
  EXPECT_EQ(Num("select count(*) from TMP_OKA_EMP_TDRCST_E111_TEMP"), 0);
  EXPECT_EQ(Num("select count(*) from TMP_OKA_EMP_TDRCSTGER_TEMP"), 0);

  // The other company's assessment leaves company 31's as it is.
  const std::string w31 = E111(cSC);
  Apura({cSC2}, 202404, 202404);
  EXPECT_EQ(E111(cSC), w31);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TAJUICMSE111 where BDCODEMP = 32"), 1);
  // Deleting a generated E111 row takes its link along.
  SQL("delete from OKA_EMP_TAJUICMSE111 where BDCODEMP = 32");
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_DRCST_TE111 where BDCODEMP = 32"), 0);
}

TEST_F(RessarcimentoSt, TheStagedRowCarriesItsPlanAndItsReturnFlags) {
  struct Caso {
    const char* Nome;
    const char* Devolucoes;  // the return rows and filters of plan 1, SQL after "values"
    bool Padrao;             // plan 2 is the default and the company has no parameters
    const char* Plano;
    const char* Vendas;
    const char* Compras;
  } wCasos[] = {
      {"no parameters, no default plan", nullptr, false, "NULL", "'FALSE'", "'FALSE'"},
      {"default plan without return rows", nullptr, true, "2", "'FALSE'", "'FALSE'"},
      {"return rows without natures", "(1, 5, 2)", false, "1", "'TRUE'", "'TRUE'"},
      {"a sales-return nature only", "(1, 5, 2)|(1, 5, 1, 1202000, NULL)", false, "1", "'FALSE'", "'TRUE'"},
  };
  for (const Caso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    SQL("delete from OKA_BASE_TVINCCODPLANODRCST");
    SQL("delete from OKA_BASE_TPLANOACOESCONFDRCST where BDCHAVE = 5");
    SQL("delete from OKA_BASE_TPLACONFDRCST where BDCODPLACONFDRCST = 2");
    SQL("update OKA_BASE_TEMPPARESTSC set BDCODPLACONFDRCST = 1");
    if (c.Padrao || !c.Devolucoes) SQL("update OKA_BASE_TEMPPARESTSC set BDCODPLACONFDRCST = null");
    if (c.Padrao)
      SQL("insert into OKA_BASE_TPLACONFDRCST (BDCODPLACONFDRCST, BDDESCRICAO, BDPLANODEFAULT) values (2, 'Padrão', 'TRUE')");
    if (c.Devolucoes) {
      std::string d = c.Devolucoes;
      const size_t p = d.find('|');
      SQL("insert into OKA_BASE_TPLANOACOESCONFDRCST (BDCODPLACONFDRCST, BDCHAVE, BDTIPOOPER) values " + d.substr(0, p));
      if (p != std::string::npos)
        SQL("insert into OKA_BASE_TVINCCODPLANODRCST (BDCODPLACONFDRCST, BDCHAVE, BDORDEM, BDCODNAT_VENDAS, "
            "BDCODNAT_COMPRAS) values " + d.substr(p + 1));
    }
    auto* m = Gerente({cSC}, 202403, 202403);
    m->NovaSessao();
    m->InsertEmpresas();
    ASSERT_EQ(m->GetListaInsertEmpresa().size(), 1u);
    EXPECT_EQ(m->GetListaInsertEmpresa()[0],
              "INSERT INTO TMP_OKA_EMP_TDRCSTGER_TEMP (BDSESSAO,BDCODEMP,BDREFERENCIA,BDCODCONT,BDCODPLACONFDRCST,"
              "BDDEV_VENDAS,BDDEV_COMPRAS)  VALUES (" + std::to_string(m->GetSessao()) + ",31,202403,0," + c.Plano + "," +
                  c.Vendas + "," + c.Compras + ");");
  }
}

TEST_F(RessarcimentoSt, YesToAllStopsTheQuestionsATwiceChosenCompanyIsStagedOnceALockedOneIsSkipped) {
  for (int r : {202403, 202404}) {
    MesPadrao(cSC, r);
    MesPadrao(cSC2, r);
  }
  Apura({cSC, cSC2}, 202403, 202404);
  // Stored months with an accountant: the first question answered "Sim p/ todos".
  FResp.AddResposta(mrYesToAll);
  auto* m = Gerente({cSC, cSC2, cSC}, 202403, 202404, 5);
  m->NovaSessao();
  m->InsertEmpresas();
  int wPerguntas = 0;
  for (const TDialogo& d : FResp.Dialogos())
    if (!d.SoOk()) ++wPerguntas;
  EXPECT_EQ(wPerguntas, 1);
  EXPECT_EQ(FResp.Dialogos().back().FMensagem,
            "Existe apuração para a empresa 31 no periodo 03/2024!\r\r Deseja recalcular?");
  EXPECT_EQ(m->GetListaInsertEmpresa().size(), 4u);
  EXPECT_EQ(m->LeituraMr(), mrYes);
  // "Não" keeps a stored month out; a locked company is skipped with its message.
  SQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) values (1, 32, 3, "
      "'2024-01-01', '2024-12-31')");
  FResp.AddResposta(mrNo);
  FResp.AddResposta(mrYes);
  auto* n = Gerente({cSC, cSC2}, 202403, 202404, 5);
  n->NovaSessao();
  n->InsertEmpresas();
  ASSERT_EQ(n->GetListaInsertEmpresa().size(), 1u);
  EXPECT_NE(n->GetListaInsertEmpresa()[0].find(",31,202404,5,1,"), std::string::npos);
  ASSERT_EQ(n->GetEmpresasBloqueadas().size(), 1u);
  EXPECT_EQ(n->GetEmpresasBloqueadas()[0].rfind("Empresa.: 32.", 0), 0u);
  // Without an accountant nothing is asked.
  const size_t wAntes = FResp.Dialogos().size();
  auto* c = Gerente({cSC}, 202403, 202404);
  c->NovaSessao();
  c->InsertEmpresas();
  EXPECT_EQ(FResp.Dialogos().size(), wAntes);
  EXPECT_EQ(c->GetListaInsertEmpresa().size(), 2u);
}

TEST_F(RessarcimentoSt, AFailedStagingStopsTheRunWithTheDatabasesTextAndTheProcedureIsNotCalled) {
  MesPadrao(cSC, 202403);
  SQL("create exception E_TESTE_STAGING 'staging recusado'");
  SQL("create trigger TBI_TESTE_STAGING for TMP_OKA_EMP_TDRCSTGER_TEMP before insert as begin exception "
      "E_TESTE_STAGING; end");
  auto* m = Gerente({cSC}, 202403, 202403);
  m->NovaSessao();
  m->InsertEmpresas();
  try {
    m->ExecutaApuracao();
    FAIL() << "the run went on";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.Message()).rfind("Falha ao preparar as empresas da apuração do DRCST: ", 0), 0u) << e.Message();
    EXPECT_NE(std::string(e.Message()).find("staging recusado"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDRCSTGER"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDRCST_2110"), 0);
  EXPECT_EQ(FArvores, 0);
  SQL("drop trigger TBI_TESTE_STAGING");
  SQL("drop exception E_TESTE_STAGING");
}

TEST_F(RessarcimentoSt, TheFirst5000ProblemsInOrderWithTheirPlaceholdersReplaced) {
  // An ST entry line without product, a plan row generating E111 without its debit code.
  Nota(false, cSC, 202403, 601, 1403000, {{0, "1", "50.00", "40.00", "3.00"}});
  Nota(false, cSC, 202403, 601, 1403000, {{100, "10", "1000.00", "1000.00", "36.00"}});
  Nota(true, cSC, 202403, 603, 5405000, {{100, "2", "230.00"}});
  SQL("update OKA_BASE_TPLANOACOESCONFDRCST set BDCODAJUICMS_DEB = null");
  auto* m = Apura({cSC}, 202403, 202403);
  m->GetInconsistencias(FLista);
  EXPECT_EQ(Avisos(),
            (std::vector<std::string>{
                "Empresa 31: Plano de configuração 1 gera E111 sem código de ajuste de crédito ou débito na linha 1: "
                "ajuste não proposto.",
                "Empresa 31 Lançamento de entrada Chave: 1, Ordem: 1, Ordem lançamento produto: 1: Linha de produto com "
                "ICMS ST sem produto informado: a linha ficou fora da apuração."}));
  // 5,001 problems recorded: the first 5,000 in the order of company, product, entry, item.
  SQL("delete from OKA_INCON_TDRCST");
  SQL("execute block as declare i integer = 0; begin while (i < 5001) do begin insert into OKA_INCON_TDRCST (BDCODEMP, "
      "BDREFERENCIA, BDSEQ, BDREG, BDCHAVE, BDIND_OPER, BDCODPROD, BDCODINC, BDCODPLACONFDRCST, BDCHAVETROCA) values "
      "(31, 202403, :i + 1, '2113', 5001 - :i, 1, 100, 3, 7, 9); i = i + 1; end end");
  TInconsistencias_KVT* l = new TInconsistencias_KVT(FDono.get());
  m->GetInconsistencias(l);
  ASSERT_EQ(l->Count(), 5000);
  EXPECT_EQ(l->Items(0).FMensagem,
            "Empresa 31 Lançamento de entrada Chave: 1, Produto 100: Plano de configuração 7 gera E111 sem código de "
            "ajuste de crédito ou débito na linha 9: ajuste não proposto.");
  EXPECT_NE(l->Items(4999).FMensagem.find(" Chave: 5000, "), std::string::npos) << l->Items(4999).FMensagem;
}

// ---- the files -----------------------------------------------------------------------------------

class ExportacaoRessarcimentoSt : public RessarcimentoSt {
protected:
  TExportacaoDRCSTDBMGR* Exporta(std::vector<int> prEmpresas, int prRefIni, int prRefFim, TDateTime prInventario = TDateTime(),
                                 const std::string& prPasta = std::string()) {
    auto* x = TExportacaoDRCSTDBMGR::CreateMgr(FDono.get());
    auto* e = new TEdit_Codigo_Search_KVT(FDono.get());
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(std::move(prEmpresas));
    x->SetCodEmp(e);
    auto* i = new TEdit_Date_Padrao_KVT(FDono.get());
    i->SetData(EncodeDate(prRefIni / 100, prRefIni % 100, 1));
    auto* f = new TEdit_Date_Padrao_KVT(FDono.get());
    f->SetData(EndOfTheMonth(EncodeDate(prRefFim / 100, prRefFim % 100, 1)));
    x->SetDataIni(i);
    x->SetDataFim(f);
    auto* d = new TEdit_Date_Padrao_KVT(FDono.get());
    d->SetData(prInventario);
    x->SetDataInventario(d);
    auto* p = new TEdit(FDono.get());
    p->SetText(prPasta.empty() ? FPasta : prPasta);
    x->SetArquivo(p);
    for (bool wFinalidade : {true, false}) {
      auto* c = new TComboBox(FDono.get());
      for (const char* t : {"Normal", "Substituta", "Retificadora"}) c->Items()->Add(t);
      c->SetItemIndex(wFinalidade ? 1 : 2);
      if (wFinalidade)
        x->SetFinalidade(c);
      else
        x->SetMotivoInventario(c);
    }
    x->SetInconsistencias(FLista);
    x->Execute();
    return x;
  }
  // CAT 42 rows of company 33 as its assessment leaves them: balances in three months, movements only
  // in the first (the other two have only the opening balance).
  void Cat42() {
    for (int r : {202403, 202404, 202405}) {
      TTextoSQL w("insert into OKA_EMP_TDRCSTSP_1050 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDCODTIPO, BDQTDE_INICIAL, "
                  "BDVL_TOT_INICIAL, BDQTDE_FINAL, BDVL_TOT_FINAL, BDVL_RESS_REST, BDVL_COMPLEMENTO) values (33, ");
      w << r << ", 123456789, 0, 10, 1000, 6, 600, 12.5, 0)";
      SQL(w.Texto());
      TTextoSQL m("insert into OKA_EMP_TDRCSTSP_1100 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDORDEM, BDCODMOV, BDQTD) values (33, ");
      m << r << ", 123456789, 1, 1, 10)";
      SQL(m.Texto());
    }
    SQL("insert into OKA_EMP_TDRCSTSP_1100 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDORDEM, BDCODMOV, BDQTD, "
        "BDVL_CONFRONTO, BDVL_RESSARCIMENTO) values (33, 202403, 123456789, 2, 3, 4, 360, 12.5)");
  }
};

TEST_F(ExportacaoRessarcimentoSt, ScSpPrAndMgCompaniesGiveTheirFilesAndMgIsReported) {
  for (int r : {202403, 202404, 202405}) MesPadrao(cSC, r);
  Apura({cSC}, 202403, 202405);
  Cat42();
  SQL("insert into OKA_BASE_TPLACONFADRCST (BDCODPLANOCONFADRCST, BDDESCRICAO, BDPLANOPADRAO, BDA11, BDA12, BDA13, "
      "BDA14) values (3, 'Padrão PR', 'TRUE', -2, 1, 0, 4)");
  auto* x = Exporta({cSC, cSP, cMG, cPR}, 202403, 202405);
  EXPECT_EQ(x->GetErro(), "");
  const std::vector<std::string> wEsperados = {
      FPasta + "/DRCST000031_052024.zip", FPasta + "/CAT42SP_000033_032024.TXT", FPasta + "/CAT42SP_000033_042024.TXT",
      FPasta + "/CAT42SP_000033_052024.TXT", FPasta + "/ADRCST000035_052024.zip"};
  EXPECT_EQ(x->GetArquivosGravados(), wEsperados);
  for (const auto& a : wEsperados) EXPECT_TRUE(std::filesystem::exists(a)) << a;
  // The text files of SC and PR went into their zips.
  EXPECT_FALSE(std::filesystem::exists(FPasta + "/DRCST000031_052024.TXT"));
  EXPECT_EQ(Avisos(),
            (std::vector<std::string>{
                "Registro 1050, Código produto único: 123456789: Produto sem código de saída: exportado com o código do "
                "produto.",
                "Empresa \"33\" - Sem movimento de 1100/1200 na apuração em 04/2024, arquivo não exportado!",
                "Empresa \"33\" - Sem movimento de 1100/1200 na apuração em 05/2024, arquivo não exportado!",
                "Empresa \"34\" não exportada, Complemento e Restituição ICMS ST está disponível apenas para SC,SP e PR!"}));
  EXPECT_EQ(FResp.Dialogos().back().FMensagem, "Arquivo(s) exportado(s) com sucesso!");
  // The PR call: the default plan's options, a negative one sent as 0; no inventory date.
  EXPECT_NE(x->GetUltimaChamada().find(", '12/31/1899', 2, 1, '"), std::string::npos) << x->GetUltimaChamada();
  EXPECT_NE(x->GetUltimaChamada().find("', 0, 1, 0, 4)"), std::string::npos) << x->GetUltimaChamada();
  // Nothing of the run stays in the export tables.
  EXPECT_EQ(Num("select count(*) from TEXPORTACAO_SPED"), 0);
  EXPECT_EQ(Num("select count(*) from TEXPORTACAO_SPED_INCO"), 0);
  // Every file against its layout.
  const std::string wCat = LeArquivoSt(FPasta + "/CAT42SP_000033_032024.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaRessarcimentoSt(wCat, teste::TArquivoSt::Cat42), std::vector<std::string>{});
  EXPECT_EQ(teste::LinhasRessarcimentoSt(wCat, "1100").size(), 2u);
  EXPECT_EQ(teste::LinhasRessarcimentoSt(wCat, "0000")[0][2], "032024");
}

TEST_F(ExportacaoRessarcimentoSt, TheDrcstFileHoldsTheAssessedMonthsAndPassesItsLayout) {
  for (int r : {202403, 202404}) MesPadrao(cSC, r);
  Apura({cSC}, 202403, 202404);
  // The text file as the zip holds it: exported to a folder given without its final separator, it
  // takes the same names.
  auto* x = Exporta({cSC}, 202403, 202404, EncodeDate(2024, 2, 29), FPasta + "/");
  ASSERT_EQ(x->GetArquivosGravados(), std::vector<std::string>{FPasta + "/DRCST000031_042024.zip"});
  EXPECT_NE(x->GetUltimaChamada().find("SP_EXPORTA_DRCST(31, '03/01/2024', '04/30/2024', '02/29/2024', 2, 1, 'EXP"),
            std::string::npos)
      << x->GetUltimaChamada();
  const std::string wTxt = FPasta + "/DRCST000031_042024.TXT";
  ASSERT_EQ(system(("cd '" + FPasta + "' && unzip -o -q DRCST000031_042024.zip").c_str()), 0);
  const std::string t = LeArquivoSt(wTxt);
  EXPECT_EQ(teste::ProblemasEstruturaRessarcimentoSt(t, teste::TArquivoSt::Drcst), std::vector<std::string>{});
  const auto w0000 = teste::LinhasRessarcimentoSt(t, "0000");
  ASSERT_EQ(w0000.size(), 1u);
  EXPECT_EQ(w0000[0][6], "29022024");
  const auto w2110 = teste::LinhasRessarcimentoSt(t, "2110");
  ASSERT_EQ(w2110.size(), 2u);
  EXPECT_EQ(w2110[0], (std::vector<std::string>{"032024", "CERV350", "Cerveja lata 350 ml", "6,00", "590,00", "600,00",
                                                "17,00", "1,70", "0,00"}));
  EXPECT_EQ(teste::LinhasRessarcimentoSt(t, "2130").size(), 2u);
}

TEST_F(ExportacaoRessarcimentoSt, AMonthWithoutAssessmentIsReportedAndWithoutAnyNoFileIsWritten) {
  auto* x = Exporta({cSC}, 202403, 202403);
  EXPECT_TRUE(x->GetArquivosGravados().empty());
  EXPECT_EQ(Avisos(), std::vector<std::string>{"Registro 2100: Mês sem apuração do DRCST: apure-o antes de exportar."});
  EXPECT_EQ(FResp.Dialogos().back().FMensagem, "Arquivo vazio!");
}

TEST_F(ExportacaoRessarcimentoSt, AnErrorNamesTheCompanyAndLeavesNoRowsOfItsRun) {
  MesPadrao(cSC, 202403);
  Apura({cSC}, 202403, 202403);
  SQL("create exception E_TESTE_EXPORTA 'linha recusada'");
  SQL("create trigger TBI_TESTE_EXPORTA for TEXPORTACAO_SPED before insert as begin if (new.BDREG = '2130') then "
      "exception E_TESTE_EXPORTA; end");
  auto* x = Exporta({cSC}, 202403, 202403);
  EXPECT_EQ(x->GetErro().rfind("Ocorreu um erro ao exportar o arquivo da empresa 31 - Distribuidora Catarinense de "
                               "Bebidas Ltda!\rErro: ",
                               0),
            0u)
      << x->GetErro();
  EXPECT_NE(x->GetErro().find("linha recusada"), std::string::npos) << x->GetErro();
  EXPECT_TRUE(x->GetArquivosGravados().empty());
  EXPECT_FALSE(std::filesystem::exists(FPasta + "/DRCST000031_032024.zip"));
  EXPECT_EQ(Num("select count(*) from TEXPORTACAO_SPED"), 0);
  SQL("drop trigger TBI_TESTE_EXPORTA");
  SQL("drop exception E_TESTE_EXPORTA");
}

// ---- code plans and CAT 42 tables ------------------------------------------------------------------

TEST_F(RessarcimentoSt, APlanRowIsListedWithItsTextsAndPostedWithoutItsFilterLines) {
  auto* p = TOKA_BASE_TPLANOACOESCONFDRCSTMGR::CreateMgr(FDono.get(), true);
  const int k1 = p->GetChaveServidor(1, 0, 2);
  EXPECT_GT(p->GetChaveServidor(1, 0, 1), k1);
  p->GetConsulta(1);
  p->Append();
  p->SetCODPLACONFDRCST(1);
  p->SetCHAVE(k1);
  p->SetGERAE111_Bool(true);
  p->Post();
  // A filter line being appended under the row is not posted with it.
  p->DAOVincDados()->Append();
  p->DAOVincDados()->SetCODPLACONFDRCST(1);
  p->DAOVincDados()->SetCHAVE(k1);
  p->DAOVincDados()->SetORDEM(p->DAOVincDados()->GetChaveServidor(1, k1, 0, 1));
  p->DAOVincDados()->SetCODNAT_VENDAS(1202000);
  p->Edit();
  p->SetMVARED(Currency::Parse("12.5"));
  p->Post();
  EXPECT_EQ(Txt("select BDGERAE111 || '/' || BDMVARED from OKA_BASE_TPLANOACOESCONFDRCST where BDCHAVE = " +
                std::to_string(k1)),
            "TRUE/12.5000");
  EXPECT_EQ(Num("select count(*) from OKA_BASE_TVINCCODPLANODRCST"), 0);
  EXPECT_EQ(p->DAOVincDados()->GetState(), sdInsertDAO);
  p->DAOVincDados()->Post();
  EXPECT_EQ(Num("select count(*) from OKA_BASE_TVINCCODPLANODRCST where BDCODNAT_VENDAS = 1202000"), 1);
  // Listed with its texts: the E111 codes of row 1, empty ones for the new row.
  p->GetConsulta(1);
  ASSERT_EQ(p->RecordCount(), 2);
  ASSERT_TRUE(p->SearchKey("BDCHAVE", {Variant(1)}));
  EXPECT_EQ(p->FN("BDCODAJUPAD_CRED").AsString(), "SC020001");
  EXPECT_EQ(p->FN("BDCODAJUPAD_DEB").AsString(), "SC000002");
  ASSERT_TRUE(p->SearchKey("BDCHAVE", {Variant(k1)}));
  EXPECT_TRUE(p->GetGERAE111_Bool());
  EXPECT_EQ(p->FN("BDCODAJUPAD_CRED").AsString(), "");
  EXPECT_EQ(p->FN("BDNOMEOBS").AsString(), "");
}

TEST_F(RessarcimentoSt, Cat42MovementsShowTheirDocumentAndSummariesNeedTheirFraming) {
  Nota(true, cSP, 202403, 603, 5405000, {{100, "3", "270.00"}});
  SQL("insert into OKA_BASE_TTABENQLEGALCAT42 (BDCODENQ, BDDESCRIPTION, BDTREEVIEWDESCRIPTION) values (1, 'Art. 269', "
      "'01 - Art. 269')");
  SQL("insert into OKA_EMP_TDRCSTSP_1100 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDORDEM, BDCODMOV, BDQTD, BDCODENQ) values "
      "(33, 202403, 100, 1, 3, 3, 1)");
  SQL("insert into OKA_EMP_TDRCSTSP_1100 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDORDEM, BDCODMOV, BDQTD) values (33, "
      "202403, 100, 2, 1, 10)");
  SQL("insert into TOL_OKA_EMP_DRCSTSP_1100 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDORDEM, BDCHAVESAI, BDORDEMSAI, "
      "BDORDEMPROSAI) values (33, 202403, 100, 1, 1, 1, 1)");
  auto* m = TOKA_EMP_TDRCSTSP_1100MGR::CreateMgr(FDono.get(), false);
  m->Consultar(cSP, 202403, 100);
  ASSERT_EQ(m->RecordCount(), 2);
  EXPECT_EQ(m->FN("BDNUMDOC").AsString(), "4001");
  EXPECT_EQ(m->FN("BDMODELO").AsString(), "55");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", m->FN("BDDATA").AsDateTime()), "2024-03-06");
  EXPECT_EQ(m->FN("BDNATUREZA").AsString(), Txt("select BDNATUREZA from SP_MASCARA_CODNAT(5405000)"));
  EXPECT_EQ(m->FN("BDDESCMOV").AsString(), "Saída");
  EXPECT_EQ(m->FN("BDENQFED").AsString(), "01 - Art. 269");
  EXPECT_EQ(m->FN("BDISREDZ").AsString(), "FALSE");
  // Without a link: no document.
  m->Next();
  EXPECT_TRUE(m->FN("BDDATA").IsNull());
  EXPECT_TRUE(m->FN("BDMODELO").IsNull());
  EXPECT_TRUE(m->FN("BDNUMDOC").IsNull());
  EXPECT_TRUE(m->FN("BDNATUREZA").IsNull());
  EXPECT_EQ(m->FN("BDISREDZ").AsString(), "FALSE");
  // A summary row whose framing is not registered is not returned; a product without output code is
  // listed by its code.
  SQL("insert into OKA_EMP_TDRCSTSP_RESUMO (BDCODEMP, BDREFERENCIA, BDCODENQLEG, BDCODTIPO, BDSD_ICMS_ST_RESS) values "
      "(33, 202403, 1, 0, 10)");
  SQL("insert into OKA_EMP_TDRCSTSP_RESUMO (BDCODEMP, BDREFERENCIA, BDCODENQLEG, BDCODTIPO, BDSD_ICMS_ST_RESS) values "
      "(33, 202403, 9, 0, 20)");
  SQL("insert into OKA_EMP_TDRCSTSP_1050 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDCODTIPO) values (33, 202403, 100, 0)");
  SQL("insert into TMP_EMPRESAS_SELECT (BDCODEMP) values (33)");
  auto* r = TOKA_EMP_TDRCSTSP_RESUMOMGR::CreateMgr(FDono.get(), false);
  r->ConsultarApuracao(202403, 202403);
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->FN("BDDESCRIPTION").AsString(), "01 - Art. 269");
  r->CarregaDao("WHERE G.BDCODEMP = 33");
  EXPECT_EQ(r->RecordCount(), 1);
  auto* b = TOKA_EMP_TDRCSTSP_1050MGR::CreateMgr(FDono.get(), false);
  b->Consultar(202403, 202403);
  ASSERT_EQ(b->RecordCount(), 1);
  EXPECT_EQ(b->FN("BDCODSAIDA").AsString(), "100");
  SQL("delete from TMP_EMPRESAS_SELECT");
}

TEST_F(ExportacaoRessarcimentoSt, AFileThatCannotBeWrittenIsNamedAndTheRunIsNoSuccess) {
  MesPadrao(cSC, 202403);
  MesPadrao(cSC2, 202403);
  Apura({cSC, cSC2}, 202403, 202403);
  // The second company's file takes a name that is a folder.
  std::filesystem::create_directories(FPasta + "/DRCST000032_032024.TXT");
  auto* x = Exporta({cSC, cSC2}, 202403, 202403);
  EXPECT_EQ(x->GetArquivosGravados(), std::vector<std::string>{FPasta + "/DRCST000031_032024.zip"});
  ASSERT_EQ(x->GetArquivosRecusados().size(), 1u);
  EXPECT_EQ(x->GetArquivosRecusados()[0].rfind(FPasta + "/DRCST000032_032024.TXT: ", 0), 0u) << x->GetArquivosRecusados()[0];
  for (const TDialogo& d : FResp.Dialogos()) EXPECT_NE(d.FMensagem, "Arquivo(s) exportado(s) com sucesso!");
  EXPECT_EQ(FResp.Dialogos().back().FMensagem.rfind("Arquivo não gravado: " + FPasta + "/DRCST000032_032024.TXT", 0), 0u)
      << FResp.Dialogos().back().FMensagem;
}
