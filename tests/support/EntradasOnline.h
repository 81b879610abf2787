#pragma once
// Incoming entries saved as the entry screen saves them (header, then each item with its on-line
// postings), on the connection given, for tests where two users work on one database; and the
// company's on-line accounting that posts them (the value and the PIS of nature 1102000).

#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"
#include "support/Valores.h"

namespace escrita::teste {

// Company prEmpresa with on-line plan 1 (created once per database: the plan's configurations are
// shared by the companies that use it).
inline void EmpresaComContabilizacaoOnline(TConexaoBanco& prCon, int prEmpresa) {
  const std::string e = std::to_string(prEmpresa);
  prCon.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + e + ", 'Empresa " + e + "')");
  prCon.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" + e +
                ", 202401, 1)");
  prCon.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (" + e +
                ", 202401, 3, 4)");
  prCon.ExecSQL("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '01') "
                "matching (BDCODNAT)");
  prCon.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                "BDCONTACREDPROV, BDCLASSIFBUSCA) values (1, 1, 'NATVLAN(1102000)', 10, 20, "
                "'03.001.000000002.000000001.A00000111') matching (BDCHAVE)");
}

// An incoming entry of that date with one item of nature 1102000 per value.
inline void SalvaEntradaOnline(TConexaoBanco& prCon, int prEmpresa, int prChave, TDateTime prData,
                               const std::vector<const char*>& prValores) {
  TComponent wDono(nullptr);
  auto* H = TLancamentoEntradaMGR::CreateMgr(&wDono, true, false);
  H->SetConexao(&prCon);
  H->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
  H->Append();
  H->SetCODEMP(prEmpresa);
  H->SetCHAVE(prChave);
  H->FN("BDDATAENTRADAENT").SetAsDateTime(prData);
  H->FN("BDDATAEMISSAO").SetAsDateTime(prData);
  H->FN("BDCONDPGTO").SetAsInteger(0);
  H->FN("BDCODSITNF").SetAsInteger(0);
  H->Post();
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
  I->SetConexao(&prCon);
  I->Inicializa();
  I->SetDataLan(prData);
  I->CommandText("select * from OKA_EMP_TMOVENTITENS where 1 = 0");
  int wOrdem = 0;
  for (const char* v : prValores) {
    I->Append();
    I->SetCODEMP(prEmpresa);
    I->SetCHAVE(prChave);
    I->SetORDEM(++wOrdem);
    I->FN("BDCODNAT").SetAsString("1102000");
    I->SetVLRCONTAB(Moeda(v));
    I->Post();
  }
}

// The item of a stored entry saved again with another value.
inline void AlteraItemEntradaOnline(TConexaoBanco& prCon, int prEmpresa, int prChave, int prOrdem, TDateTime prData,
                                    const char* prValor) {
  TComponent wDono(nullptr);
  const std::string wChave = " where BDCODEMP = " + std::to_string(prEmpresa) + " and BDCHAVE = " + std::to_string(prChave);
  auto* H = TLancamentoEntradaMGR::CreateMgr(&wDono, true, false);
  H->SetConexao(&prCon);
  H->CommandText("select * from OKA_EMP_TMOVENT" + wChave);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
  I->SetConexao(&prCon);
  I->Inicializa();
  I->SetDataLan(prData);
  I->CommandText("select * from OKA_EMP_TMOVENTITENS" + wChave + " and BDORDEM = " + std::to_string(prOrdem));
  I->Edit();
  I->SetVLRCONTAB(Moeda(prValor));
  I->Post();
}

// "entry.order value" of every posting of the company's incoming entries through its link.
inline std::vector<std::string> LancamentosEntradas(TConexaoBanco& prCon, int prEmpresa) {
  std::vector<std::string> w;
  for (const auto& l : prCon.ConsultaSQL(
           "select t.BDCHAVEENT, t.BDORDEM, l.BDVALOR from TOL_OKA_EMP_TMOVENT t join QNAB_EMPRESAS_TLAN l on "
           "(l.BDCODEMP = t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = " + std::to_string(prEmpresa) +
           " order by t.BDCHAVEENT, t.BDORDEM"))
    w.push_back(l[0].AsStringDef() + "." + l[1].AsStringDef() + " " + l[2].AsCurrency().ToFixed(2, '.'));
  return w;
}

}  // namespace escrita::teste
