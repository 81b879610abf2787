// One stored entry accounted set-wise (session copy and database procedures) and item by item
// (the incoming item manager's re-accounting pass) gives the same postings: list, accounts, value.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace uContabilizacaoConjuntoItemTest_ {

// An incoming item manager that records "formula debit/credit value" of each posting.
class TItemEntradaConjunto_Teste : public TLancamentoItemEntradaMGR {
  KVT_CLASS(TItemEntradaConjunto_Teste, TLancamentoItemEntradaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntradaMGR)
  std::vector<std::string> FLancamentos;
  bool ADDOnlineMov(TDC, TConf_Online_Lista* prContas, Currency prValor, TDateTime, const std::string&, TDAOFactory*,
                    int, bool) override {
    FLancamentos.push_back(prContas->wFormulaBusca + " " + std::to_string(prContas->wDebitoProv) + "/" +
                           std::to_string(prContas->wCreditoProv) + " " + prValor.ToFixed(2, '.'));
    return true;
  }
};

class ContabilizacaoConjuntoItem : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TSQLMGR> FRetencao{TSQLMGR::CreateMgr(nullptr)};

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '01')");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1403000, '01')");
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
        "values (1, 1, 'NATVLAN(1102000)', 10, 20)");
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
        "values (2, 1, 'NATVLAN(1403000)', 11, 12)");
    SQL("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCONDPGTO, BDDATAENTRADAENT) values (7, 15, "
        "'15', 0, '2024-03-05')");
    SQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (7, 15)");
    SQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 15, 1, "
        "'1102000', 100)");
    SQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 15, 2, "
        "'1403000', 42.5)");
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    TControleChavesTLAN::Limpa();
  }
};

}  // namespace uContabilizacaoConjuntoItemTest_

using namespace uContabilizacaoConjuntoItemTest_;

TEST_F(ContabilizacaoConjuntoItem, ConjuntoEItemAItemDaoOsMesmosLancamentos) {
  // Item by item: each stored item row through the manager's re-accounting pass.
  auto* I = CriaMgrTabela<TItemEntradaConjunto_Teste>(
      FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
  I->SetDataLan(EncodeDate(2024, 3, 5));
  I->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
  FRetencao->CommandText("select cast(0 as numeric(18,4)) as BDVLRPIS from rdb$database");
  I->SetRetencaoPadraoMGR(FRetencao.get());
  I->CommandText("select i.BDCODEMP, i.BDCHAVE, i.BDORDEM, cast(i.BDCODNAT as integer) as BDCODNAT, 0 as BDCODSCP, "
                 "i.BDVLRCONTAB, cast(0 as numeric(18,4)) as BDDESCONTO, cast(0 as numeric(18,4)) as BDDESCONTONOTA, "
                 "cast(0 as numeric(18,4)) as BDVLRPIS, cast(0 as numeric(18,4)) as BDVLRICMS, 0 as BDCONDPGTO, 0 as "
                 "BDCODSITNF from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = 7 and i.BDCHAVE = 15 order by i.BDORDEM");
  bool wPrimeiro = true;
  for (I->First(); !I->Eof(); I->Next()) {
    I->GetInsertsOnlineRecontabilizacao(wPrimeiro, TTipoRecontabiliza{}, false);
    wPrimeiro = false;
  }
  std::vector<std::string> wItemAItem = I->FLancamentos;

  // Set-wise: copy, check, reservations and posting.
  auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  wEmp->SetValor(7);
  std::vector<std::string> w;
  TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", FDono.get(), 90, wEmp);
  TInconsistencias_KVT wIncon(nullptr);
  TContabilizacaoTemp::ValidaContasTemp(w, "ENT", FDono.get(), 90, wEmp, &wIncon, 0, true);
  ASSERT_EQ(wIncon.CountErros(), 0);
  std::vector<std::string> p;
  TContabilizacaoTemp::ExecutaContabilizacaoTemp(p, "ENT", FDono.get(), 90, wEmp);
  for (auto s : p) {
    while (!s.empty() && (s.back() == ';' || s.back() == ' ')) s.pop_back();
    SQL(s);
  }
  std::vector<std::string> wConjunto;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "select v.BDFORMULA || ' ' || coalesce(l.BDDEBITO, 0) || '/' || coalesce(l.BDCREDITO, 0) || ' ' || "
           "cast(l.BDVALOR as numeric(18,2)) from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TMOVENT v on (v.BDCODEMP = 7 "
           "and v.BDCHAVE = l.BDCHAVE and v.BDCHAVEENT = 15) where l.BDCODEMP = 7 order by v.BDORDEM"))
    wConjunto.push_back(l[0].AsString());
  std::sort(wItemAItem.begin(), wItemAItem.end());
  std::sort(wConjunto.begin(), wConjunto.end());
  EXPECT_EQ(wConjunto, wItemAItem);
  EXPECT_EQ(wConjunto.size(), 2u);
}
