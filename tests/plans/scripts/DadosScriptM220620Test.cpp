// The M220/M620 builder inside a period run over product lines: incoming entries saved through the
// managers with their product lines' PIS and COFINS, the plan row stored as the plan screen stores
// it, and a family that feeds the product-line builder and this one as the plan manager does. What
// is checked is the adjustment rows the run wrote into its session's work table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/DadosScriptM220620.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "LancamentosPlanoTeste.h"
#include "plans/engine/PlanoTrocaTeste.h"

namespace escrita {
namespace DadosScriptM220620Test {

using teste::TCenarioLivros;
using teste::TEntradaPlano;
using teste::TItemPlano;
using teste::TProdutoPlano;
constexpr int N1 = TCenarioLivros::cNatureza;  // "1.102", the return nature here
constexpr int N2 = 1403777;

using teste::Coluna;

class DadosScriptM220620 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    teste::GravaNaturezaPlano(FDono, N2, "1.403");
    for (int e : {7, 9})
      FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD) values (" +
                               std::to_string(e) + ", '7', '1234')");
    // Entry 15: item 1 of the return nature with lines of CST 50 at 0.65 and 1.65 and of CST 01;
    // item 2 of another nature. Entry 16: no series, one line of CST 98. Company 9: entry 15 again.
    const std::vector<TProdutoPlano> cItem1 = {TProdutoPlano(50, "0.65", "6.50", 50, "3", "30"),
                                               TProdutoPlano(50, "1.65", "16.50", 50, "7.6", "76"),
                                               TProdutoPlano(1, "1.65", "1.65", 1, "7.6", "7.60")};
    const std::vector<TProdutoPlano> cItem2 = {TProdutoPlano(50, "0.65", "9.99", 50, "3", "9.99")};
    TEntradaPlano e15(7, 15, {TItemPlano(N1, "0", {}, cItem1), TItemPlano(N2, "0", {}, cItem2)});
    e15.Serie = "1";
    e15.Numero = "4711";
    TEntradaPlano e16(7, 16, {TItemPlano(N1, "0", {}, {TProdutoPlano(98, "1.65", "3", 98, "7.6", "0")})});
    e16.Numero = "4712";
    TEntradaPlano e9(9, 15, {TItemPlano(N1, "0", {}, cItem1)});
    for (const auto& e : {e15, e16, e9}) teste::GravaEntradaPlano(FDono, e);
    teste::GravaLinhaPlano(FDono, 90, 1, "", nullptr);
  }

  // Runs the plan over the company's incoming entries; the matched row's product-line builder
  // rewrites the PIS rate (to what it is) and the M220/M620 builder adds its adjustments, its
  // natures from prListaCFOP or prCodNat. Answers the run's session.
  int Executa(const std::string& prListaCFOP, const std::string& prCodNat) {
    TStringListSQL wBuffer;
    const auto x = teste::ExecutaPlanoEntradas(90, [&](const TLinhaPlanoPeriodo& l) {
      auto* p = new TDadosScriptLancProduto(l.Plano);
      p->Inicializa();
      p->SetAliqPIS(TTextoSQL("mov.BDALIQPIS"));
      p->Sessao = l.Execucao->Sessao();
      auto* m = new TDadosScriptM220620(l.Plano);
      m->Inicializa(true);
      m->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
      m->SetParametroTroca(l.Parametro);
      m->SetDAOSqlLancamentos(l.Linha);
      m->SetListaSqlTroca(l.Script);
      m->SetTipoLan(l.Execucao->TipoTrocaLancTroca);
      m->SetSLSql(&wBuffer);
      m->SetChaveMin(l.Execucao->ChaveMin());
      m->SetChaveMax(l.Execucao->ChaveMax());
      m->FCODNAT = prCodNat;
      m->SetInsertM220620(p, p->Sessao, prListaCFOP);
    });
    EXPECT_TRUE(x.Gravou) << x.Erro;
    for (const auto& i : x.Inconsistencias) ADD_FAILURE() << i;
    return x.Sessao;
  }

  // The company's adjustments, as the run moves them from its session, with the entry they are
  // linked to: "entry: code social contribution, PIS rate, PIS, COFINS, type, kind, month, date".
  std::vector<std::string> Ajustes() {
    return Coluna("select t.BDCODEMP || '.' || t.BDCHAVE || ': ' || a.BDCODAJUEFDC || ' ' || a.BDCODCSOCIAL || ' ' || "
                  "cast(a.BDALIQPIS as numeric(15,2)) || ' ' || cast(a.BDVLRAJUPIS as numeric(15,2)) || ' ' || "
                  "cast(a.BDVLRAJUCOFINS as numeric(15,2)) || ' ' || a.BDCODTIPO || ' ' || a.BDTIPOAJUSTE || ' ' || "
                  "a.BDREFERENCIA || ' ' || a.BDDATAREF from OKA_EMP_TAJUAPUPCM220620 a join "
                  "TOL_OKA_EMP_TAJUENTAPUPCM220620 t on (t.BDCODEMP = a.BDCODEMP and t.BDCHAVEM220620 = a.BDCHAVE) "
                  "order by 1");
  }
};

// The return natures from the row's list and from the nature's CFOP give the same adjustments: one
// per entry, rates and contribution code (7 at 0.65, 8 otherwise), CST 01 lines and lines of
// another item's nature left out, another company untouched; keys 1, 2, 3 within the session; every
// adjustment described, with or without series; a second run gives the same rows.
TEST_F(DadosScriptM220620, AjustesDasLinhasDeDevolucao) {
  const std::vector<std::string> cEsperados = {
      "7.15: 6 7 0.65 6.50 30.00 144 0 202403 2024-03-05",
      "7.15: 6 8 1.65 16.50 76.00 144 0 202403 2024-03-05",
      "7.16: 6 8 1.65 3.00 0.00 144 0 202403 2024-03-05",
  };
  int wSessaoAnterior = 0;
  for (const auto& [wLista, wCodNat] : {std::pair<std::string, std::string>{"(1102000)", ""}, {"", "1102000"},
                                       {"(1102000)", ""}}) {
    SCOPED_TRACE(wLista + "/" + wCodNat);
    const int s = Executa(wLista, wCodNat);
    ASSERT_GT(s, 0);
    EXPECT_NE(s, wSessaoAnterior);
    wSessaoAnterior = s;
    EXPECT_EQ(Ajustes(), cEsperados);
    // The session's keys 1, 2, 3 became three consecutive keys of the company's adjustments.
    EXPECT_EQ(Coluna("select count(distinct a.BDCHAVE) || ' ' || (max(a.BDCHAVE) - min(a.BDCHAVE)) from "
                     "OKA_EMP_TAJUAPUPCM220620 a join TOL_OKA_EMP_TAJUENTAPUPCM220620 t on (t.BDCODEMP = a.BDCODEMP "
                     "and t.BDCHAVEM220620 = a.BDCHAVE)"),
              std::vector<std::string>{"3 2"});
    EXPECT_EQ(Coluna("select a.BDDESCRICAO from OKA_EMP_TAJUAPUPCM220620 a join TOL_OKA_EMP_TAJUENTAPUPCM220620 t on "
                     "(t.BDCODEMP = a.BDCODEMP and t.BDCHAVEM220620 = a.BDCHAVE) where t.BDCHAVE = 16"),
              (std::vector<std::string>{"Empresa 7 - Ajuste referente nota de devolução NF-e 4712 série  - "}));
    EXPECT_EQ(Coluna("select count(*) from OKA_EMP_TAJUAPUPCM220620 where BDDESCRICAO is null or BDCODEMP <> 7"),
              std::vector<std::string>{"0"});
  }
}

// A product-line builder that rewrites no PIS or COFINS, nature or amount adds nothing.
TEST_F(DadosScriptM220620, SemAcoesDePISCOFINSNadaAcrescenta) {
  TStringList wLista;
  TStringListSQL wBuffer;
  TDadosScriptLancProduto p(nullptr);
  p.Inicializa();
  p.SetAliqICMS(TTextoSQL("cast(18 as numeric(15,4))"));
  TDadosScriptM220620 m(nullptr);
  m.Inicializa(true);
  m.SetListaSqlTroca(&wLista);
  m.SetSLSql(&wBuffer);
  m.SetInsertM220620(&p, 5, "(1102000)");
  EXPECT_EQ(wLista.Count(), 0);
  // A list that is not a list of codes stops the run.
  p.SetVlrPIS(TTextoSQL("mov.BDVLRPIS"));
  EXPECT_THROW(m.SetInsertM220620(&p, 5, "(1102000) or 1=1"), Exception);
  EXPECT_EQ(wLista.Count(), 0);
}

}  // namespace DadosScriptM220620Test
}  // namespace escrita
