// The F500 builder on copies of the template database: exits and their items stored through their
// managers as the screens store them, F500 rows stored through their manager, plan rows stored as
// the plan screen stores them, and a period run over the company's exits of March 2024 whose family
// hands the builder each matched row as the plan manager does (the update pass with expressions
// over the F500 row, then the insert pass over the exit's item). Rows are read back after the run.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/LancamentosPlanoTeste.h"
#include "plans/scripts/DadosScriptF500.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace DadosScriptF500Test {

using teste::TCenarioLivros;
constexpr int cPlano = 74;
constexpr int cEmp = TCenarioLivros::cEmpresa;
constexpr int cOutraEmp = TCenarioLivros::cEmpresaDestino;
constexpr const char* cFamilia = "teste: F500";

Currency M(const char* s) { return Currency::Parse(s); }

using teste::Linhas;

// F500 rows as "company.key.item revenue CST-PIS rate-PIS base-PIS value-PIS CST-COFINS
// rate-COFINS base-COFINS value-COFINS nature".
std::vector<std::string> LinhasF500() {
  auto n = [](const char* c) {
    return std::string("coalesce(cast(cast(") + c + " as numeric(15,2)) as varchar(20)), 'null')";
  };
  return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM K, " + n("BDVLRREC") +
                " C1, BDCODCSTPIS, " + n("BDALIQPIS") + " C2, " + n("BDBASEPIS") + " C3, " + n("BDVLRPIS") +
                " C4, BDCODCSTCOF, " + n("BDALIQCOF") + " C5, " + n("BDBASECOF") + " C6, " + n("BDVLRCOF") +
                " C7, BDCODNATREC from OKA_EMP_TF500SAI order by BDCODEMP, BDCHAVE, BDORDEM");
}

class DadosScriptF500 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  bool FPIS = false, FCofins = false;  // the screen's boxes

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
  }

  // An exit of model prModelo with items of the given accounting values.
  void Saida(int prEmpresa, int prChave, int prModelo, const std::vector<const char*>& prItens) {
    std::vector<std::pair<int, const char*>> w;
    for (const char* v : prItens) w.emplace_back(TCenarioLivros::cNaturezaSaida, v);
    teste::GravaSaidaPlano(FDono, prEmpresa, prChave, w, nullptr, prModelo);
  }
  // The item's F500 row typed on its screen.
  void F500(int prEmpresa, int prChave, int prOrdem, const char* prReceita) {
    auto* f = TOKA_EMP_TF500SAIMGR::CreateMgr(&FDono, true, false, tpTable);
    f->CommandText("select * from OKA_EMP_TF500SAI where 1 = 0");
    f->Append();
    f->FN("BDCODEMP").SetAsInteger(prEmpresa);
    f->FN("BDCHAVE").SetAsInteger(prChave);
    f->FN("BDORDEM").SetAsInteger(prOrdem);
    f->FN("BDORDEMF500").SetAsInteger(1);
    f->FN("BDVLRREC").SetAsCurrency(M(prReceita));
    f->FN("BDCODCSTPIS").SetAsInteger(1);
    f->FN("BDCODCSTCOF").SetAsInteger(1);
    f->FN("BDALIQPIS").SetAsCurrency(M("0.65"));
    f->FN("BDALIQCOF").SetAsCurrency(M("3"));
    f->Post();
  }
  void Linha(int prChave, int prModelo) {
    teste::GravaLinhaPlano(FDono, cPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(tltSaidas);
      if (prModelo) m.SetModelo(prModelo);
    });
  }

  void Executa() {
    TDadosScriptF500* wBuilder = nullptr;
    std::set<int> wFeitos;
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&](const TLinhaPlanoPeriodo& l) {
      if (l.Rota != rppItemLanc || !wFeitos.insert(l.ChavePlano).second) return;
      if (!wBuilder) {
        wBuilder = new TDadosScriptF500(l.Plano);
        wBuilder->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
        wBuilder->SetDAOSqlLancamentos(l.Linha);
        wBuilder->SetListaSqlTroca(l.Script);
        wBuilder->SetTipoLan(tltSaidas);
        wBuilder->SetChaveMin(l.Execucao->ChaveMin());
        wBuilder->SetChaveMax(l.Execucao->ChaveMax());
      }
      TDadosScriptF500& b = *wBuilder;
      // The update pass: expressions over the F500 row.
      b.Inicializa(false);
      b.SetChaveTroca(l.ChavePlano);
      if (FPIS) {
        b.SetCodCSTPIS(TTextoSQL("50"));
        b.SetAliqPIS(TTextoSQL("cast(1.65 as numeric(15,4))"));
        b.SetBasePIS(TTextoSQL("f500.bdvlrrec"));
        b.SetVlrPIS(TTextoSQL("cast(f500.bdvlrrec * 1.65 / 100 as numeric(15,2))"));
      }
      if (FCofins) {
        b.SetCodCSTCOF(TTextoSQL("50"));
        b.SetAliqCofins(TTextoSQL("cast(7.6 as numeric(15,4))"));
        b.SetBaseCofins(TTextoSQL("f500.bdvlrrec"));
        b.SetVlrCofins(TTextoSQL("cast(f500.bdvlrrec * 7.6 / 100 as numeric(15,2))"));
        b.SetCodNatRec(TTextoSQL("101"));
      }
      b.SetScriptUpdateF500();
      // The insert pass: expressions over the exit's item.
      b.Inicializa(true);
      b.SetChaveTroca(l.ChavePlano);
      if (FPIS) {
        b.SetCodCSTPIS(TTextoSQL("50"));
        b.SetAliqPIS(TTextoSQL("cast(1.65 as numeric(15,4))"));
        b.SetBasePIS(TTextoSQL("lan.bdvlrcontab"));
        b.SetVlrPIS(TTextoSQL("cast(lan.bdvlrcontab * 1.65 / 100 as numeric(15,2))"));
      }
      if (FCofins) {
        b.SetCodCSTCOF(TTextoSQL("50"));
        b.SetAliqCofins(TTextoSQL("cast(7.6 as numeric(15,4))"));
        b.SetBaseCofins(TTextoSQL("lan.bdvlrcontab"));
        b.SetVlrCofins(TTextoSQL("cast(lan.bdvlrcontab * 7.6 / 100 as numeric(15,2))"));
        b.SetCodNatRec(TTextoSQL("101"));
      }
      b.SetScriptInsertF500();
    });
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    try {
      r.Execute(false, true);
    } catch (...) {
      TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
      throw;
    }
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
  }
};

// Exit 25 (model 55) has an F500 row on item 1 and none on item 2; exit 26 is of model 57; another
// company's exit 25 has its own row. Neither box: nothing. PIS only: item 1's row gets the four PIS
// columns and keeps its COFINS ones; item 2 gets a new row with COFINS code and nature null and
// COFINS rate, base and value 0. Twice gives the same rows; then COFINS updates both rows.
TEST_F(DadosScriptF500, AtualizaOuInsere) {
  Saida(cEmp, 25, 55, {"1000", "200"});
  F500(cEmp, 25, 1, "1000");
  Saida(cEmp, 26, 57, {"300"});
  Saida(cOutraEmp, 25, 55, {"1000"});
  F500(cOutraEmp, 25, 1, "1000");
  Linha(1, 0);
  const auto wAntes = LinhasF500();
  Executa();
  EXPECT_EQ(LinhasF500(), wAntes);

  FPIS = true;
  const std::vector<std::string> wPIS{
      "7.25.1 1000.00 50 1.65 1000.00 16.50 1 3.00 null null null",
      "7.25.2 200.00 50 1.65 200.00 3.30 null 0.00 0.00 0.00 null",
      "9.25.1 1000.00 1 0.65 null null 1 3.00 null null null",
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa();
    EXPECT_EQ(LinhasF500(), wPIS);
  }
  FPIS = false;
  FCofins = true;
  Executa();
  EXPECT_EQ(LinhasF500(), (std::vector<std::string>{
                              "7.25.1 1000.00 50 1.65 1000.00 16.50 50 7.60 1000.00 76.00 101",
                              "7.25.2 200.00 50 1.65 200.00 3.30 50 7.60 200.00 15.20 101",
                              "9.25.1 1000.00 1 0.65 null null 1 3.00 null null null",
                          }));
}

// A row filtering model 57 (no F500 model) selects nothing; one filtering model 55 only that model.
TEST_F(DadosScriptF500, FiltroDeModelo) {
  Saida(cEmp, 25, 55, {"1000"});
  Saida(cEmp, 26, 57, {"300"});
  Saida(cEmp, 27, 65, {"100"});
  FPIS = true;
  Linha(1, 57);
  Executa();
  EXPECT_EQ(LinhasF500(), std::vector<std::string>{});
  Linha(2, 55);
  Executa();
  EXPECT_EQ(LinhasF500(), std::vector<std::string>{"7.25.1 1000.00 50 1.65 1000.00 16.50 null 0.00 0.00 0.00 null"});
}

}  // namespace DadosScriptF500Test
}  // namespace escrita
