// E115 values generated from a Redução Z line by CFOP: the link manager owned by the lines'
// manager reads the line, its reading's date and first coupon, and never generates an IPI action.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "redz/uVinculoE115RedZ.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace vinculoe115redz_test {

class VinculoE115RedZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
};

TEST_F(VinculoE115RedZ, LinhaDaReducaoGeraComDataECupomDaLeitura) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODPLAE115) values (903, 'RS', 23, 7)");
  Exec("insert into OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) values (7, 'Plano', 'FALSE', 0)");
  Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52) values (3001, 5, 'RS1')");
  Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52) values (3002, 1, 'RS2')");
  Exec("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
       "values (7, 1, 3001, 23, 5102000, 'cupons')");
  Exec("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
       "values (7, 2, 3002, 23, 5102000, 'ipi')");
  Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDNUMCUPINI) values (903, 70, '2024-06-30', 1500)");
  Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
       "values (903, 70, 2, 5102000, 250.5)");
  auto* wLeitura = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbRedZ", "OKA_EMP_TREDZ", 0, tpTable, "");
  wLeitura->CommandText("select * from OKA_EMP_TREDZ where BDCODEMP = 903");
  auto* wLinhas = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpTable, false);
  wLinhas->CommandText("select * from OKA_EMP_TREDZVARCFOP where BDCODEMP = 903");
  wLeitura->AddAggregateDAO(wLinhas);
  auto* L = GetVinculoE115RedZ(wLinhas, true, true);
  EXPECT_EQ(GetVinculoE115RedZ(wLinhas, true, true), L);
  EXPECT_EQ(L->Owner(), wLinhas);
  auto* E = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), true, true);
  TEdit wEmp(nullptr);
  wEmp.SetText("903");
  TOKA_BASE_TACOESIMPE115MGR* wAcoes = nullptr;
  ASSERT_TRUE(L->ExisteAcaoE115(wLinhas, wAcoes, &wEmp));
  for (; !wAcoes->Eof() && wAcoes->GetCODNAT() == 5102000; wAcoes->Next())
    L->ExecutaInsertsImportacaoE115(wLinhas, E, wAcoes);
  ASSERT_EQ(E->RecordCount(), 1);  // the IPI action generates nothing for a Redução Z line
  EXPECT_EQ(E->GetREFERENCIA(), 202406);
  EXPECT_EQ(E->GetDESCINFADI(), "5102, documento 1500 cupons");
  EXPECT_DOUBLE_EQ(E->GetVLRINFADI(), 250.5);
  ASSERT_EQ(L->RecordCount(), 1);
  EXPECT_EQ(L->GetORDEMVARCFOP(), 2);
  wLeitura->RemoveAggregateDAO(wLinhas);
}

}  // namespace vinculoe115redz_test
