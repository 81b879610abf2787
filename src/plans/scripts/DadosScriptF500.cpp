#include "plans/scripts/DadosScriptF500.h"

#include <algorithm>
#include <array>
#include <vector>

#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/rtl/StrUtils.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace DadosScriptF500_ {
// The document models whose exits have F500 rows.
constexpr std::array<int, 5> cModelosF500{1, 4, 55, 65, 100};
}  // namespace DadosScriptF500_

using namespace DadosScriptF500_;

void TDadosScriptF500::Inicializa(bool prInsert) {
  FTableName.clear();
  FChaveTroca = 0;
  IniciaExpressoes(prInsert, {&FCodCSTPIS, &FCodCSTCOF, &FCodNatRec}, {&FAliqPIS, &FAliqCofins},
                   {&FBasePIS, &FBaseCofins, &FVlrPIS, &FVlrCofins});
}

bool TDadosScriptF500::SoPadroesDeInsercao() const {
  const std::string n = SqlTrocaNulo().Texto(), a = SqlTrocaAliquotaZero().Texto(), v = SqlTrocaValorZero().Texto();
  return FCodCSTPIS.Texto() == n && FCodCSTCOF.Texto() == n && FCodNatRec.Texto() == n && FAliqPIS.Texto() == a &&
         FAliqCofins.Texto() == a && FBasePIS.Texto() == v && FBaseCofins.Texto() == v && FVlrPIS.Texto() == v &&
         FVlrCofins.Texto() == v;
}

std::string TDadosScriptF500::ListaSet() const {
  const std::vector<std::pair<const char*, const TTextoSQL*>> c{
      {"f500.bdcodcstpis", &FCodCSTPIS}, {"f500.bdcodcstcof", &FCodCSTCOF}, {"f500.bdaliqpis", &FAliqPIS},
      {"f500.bdaliqcof", &FAliqCofins},  {"f500.bdbasepis", &FBasePIS},     {"f500.bdbasecof", &FBaseCofins},
      {"f500.bdvlrpis", &FVlrPIS},       {"f500.bdvlrcof", &FVlrCofins},    {"f500.bdcodnatrec", &FCodNatRec}};
  std::string a;
  for (const auto& [col, v] : c)
    if (!v->Vazio()) a += std::string(a.empty() ? "" : ", ") + col + " = " + v->Texto();
  return a;
}

std::string TDadosScriptF500::LeiturasRedZ() const {
  TTextoSQL w(" OKA_EMP_TREDZ lan join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = "
              "lan.BDCHAVE) ");
  w << GetJuncaoMaquinaRedZ("lan", FParametroTroca);
  return w.Texto();
}

void TDadosScriptF500::SetScriptUpdateF500RedZ() {
  if (!FListaSqlTroca || !FDAOSqlLancamentos) return;
  const std::string a = ListaSet();
  if (a.empty()) return;
  TTextoSQL e;
  e << CodEmp();
  // Tied to the updated row: its reading, selected for the run (and of the row's machine).
  std::string s = "update OKA_EMP_TF500REDZ f500 set " + a + " where f500.bdcodemp = " + e.Texto() +
                  GetWhereChaveBetween("f500", "BDCHAVE");
  if (FDAOAcoesExistentes) {
    if (const int p = FDAOAcoesExistentes->GetCODCSTPISSAIFIL(); p > 0) s += " and f500.bdcodcstpis = " + std::to_string(p);
    if (const int q = FDAOAcoesExistentes->GetCODCSTCOFSAIFIL(); q > 0) s += " and f500.bdcodcstcof = " + std::to_string(q);
  }
  s += " and exists (select 1 from" + LeiturasRedZ() +
       "where lan.bdcodemp = f500.bdcodemp and lan.bdchave = f500.bdchave)";
  FListaSqlTroca->Add(s);
}

void TDadosScriptF500::SetScriptInsertF500RedZ() {
  if (!FListaSqlTroca || !FDAOSqlLancamentos) return;
  if (SoPadroesDeInsercao()) return;
  auto x = [](const TTextoSQL& t) { return t.Vazio() ? std::string("null") : t.Texto(); };
  TTextoSQL e;
  e << CodEmp();
  // The reading's revenue: its gross sale less ICMS and ISSQN cancellations and discounts, ISSQN and
  // the ISS-exempt and not-incident amounts.
  std::string s =
      "insert into OKA_EMP_TF500REDZ(bdcodemp, bdchave, bdordemf500, bdvlrrec, bdcodcstcof, bdcodcstpis, "
      "bdbasepis, bdaliqpis, bdvlrpis, bdbasecof, bdaliqcof, bdvlrcof, bdcodnatrec) "
      "select lan.bdcodemp, lan.bdchave, null, lan.bdvlrcontab, " +
      x(FCodCSTCOF) + ", " + x(FCodCSTPIS) + ", " + x(FBasePIS) + ", " + x(FAliqPIS) + ", " + x(FVlrPIS) + ", " +
      x(FBaseCofins) + ", " + x(FAliqCofins) + ", " + x(FVlrCofins) + ", " + x(FCodNatRec) +
      " from (select lan.bdcodemp, lan.bdchave, (coalesce(lan.bdVALVENBRU,0) - (coalesce(lan.bdVALCANCICMS,0) + "
      "coalesce(lan.bdVALDESCICMS,0) + coalesce(lan.bdVALCANCISSQN,0) + coalesce(lan.bdVALDESCISSQN,0) + "
      "coalesce(lan.bdISSQN,0) + coalesce(lan.bdISENTASISS,0) + coalesce(lan.bdNAOINCIDISS,0))) bdvlrcontab, "
      "cast(null as numeric(15,2)) BDBASEPIS, cast(null as numeric(15,2)) BDBASECOF, "
      "cast(null as numeric(15,2)) BDVLRPIS, cast(null as numeric(15,2)) BDVLRCOF from" +
      LeiturasRedZ() + "where lan.bdcodemp = " + e.Texto() + GetWhereChaveBetween("lan", "BDCHAVE") +
      ") lan left join OKA_EMP_TF500REDZ f500 on (f500.bdcodemp = lan.bdcodemp and f500.bdchave = lan.bdchave) "
      "where f500.bdchave is null ";
  FListaSqlTroca->Add(s);
}

int TDadosScriptF500::CodEmp() const {
  return FDAOSqlLancamentos ? FDAOSqlLancamentos->FieldByName("BDCODEMP").AsInteger() : 0;
}

std::string TDadosScriptF500::CondicoesSaida() const {
  TTextoSQL e;
  e << CodEmp();
  std::string w = " lan.bdcodemp = " + e.Texto() + GetWhereChaveBetween("lan", "BDCHAVE") +
                  " and exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP tmp where tmp.BDCODEMP = lan.BDCODEMP and "
                  "tmp.BDCHAVE = lan.BDCHAVE)";
  // A model filter outside the F500 models selects nothing; without one, the five models.
  std::vector<int> wModelos(cModelosF500.begin(), cModelosF500.end());
  const int wModelo = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetMODELO() : 0;
  if (wModelo > 0) {
    if (std::find(cModelosF500.begin(), cModelosF500.end(), wModelo) == cModelosF500.end()) return w + " and 1 = 0 ";
    wModelos = {wModelo};
  }
  TFiltro f;
  if (FDAOAcoesExistentes) {
    TFiltro::PreencheFiltroLan(f, tltSaidas, *FDAOAcoesExistentes, wModelos, "OKA_EMP_TMOVSAI");
    TFiltro::PreencheFiltroItens(f, tltSaidas, *FDAOAcoesExistentes);
    TFiltro::PreencheFiltroPro(f, tltSaidas, *FDAOAcoesExistentes, TTextoSQL(), FDAOSqlLancamentos);
  } else {
    TTextoSQL m(" lan.bdmodelo in (");
    for (size_t i = 0; i < wModelos.size(); ++i) {
      if (i) m << ",";
      m << wModelos[i];
    }
    m << ")";
    f.FLan.Add(m);
  }
  if (f.PossuiFiltro()) w += " and" + f.getWhere().Texto();
  return w + " ";
}

void TDadosScriptF500::SetScriptUpdateF500() {
  if (!FListaSqlTroca || !FDAOSqlLancamentos) return;
  const std::string a = ListaSet();
  if (a.empty()) return;
  TTextoSQL e;
  e << CodEmp();
  // Tied to the updated row: its exit, its item (by order) and the row's conditions on them.
  std::string s = "update OKA_EMP_TF500SAI f500 set " + a + " where f500.bdcodemp = " + e.Texto() +
                  GetWhereChaveBetween("f500", "BDCHAVE");
  if (FDAOAcoesExistentes) {
    if (const int p = FDAOAcoesExistentes->GetCODCSTPISSAIFIL(); p > 0) s += " and f500.bdcodcstpis = " + std::to_string(p);
    if (const int q = FDAOAcoesExistentes->GetCODCSTCOFSAIFIL(); q > 0) s += " and f500.bdcodcstcof = " + std::to_string(q);
  }
  s += " and exists (select 1 from OKA_EMP_TMOVSAI lan join OKA_EMP_TMOVSAIITENS itens on (itens.bdcodemp = "
       "lan.bdcodemp and itens.bdchave = lan.bdchave) left join OKA_EMP_TMOVPROSAI pro on (pro.bdcodemp = "
       "itens.bdcodemp and pro.bdchave = itens.bdchave and pro.bdordem = itens.bdordem) where lan.bdcodemp = "
       "f500.bdcodemp and lan.bdchave = f500.bdchave and itens.bdordem = f500.bdordem and" +
       CondicoesSaida() + ")";
  FListaSqlTroca->Add(s);
}

void TDadosScriptF500::SetScriptInsertF500() {
  if (!FListaSqlTroca || !FDAOSqlLancamentos) return;
  // Nothing when every expression still holds its insert default (no tax changed).
  if (SoPadroesDeInsercao()) return;
  auto x = [](const TTextoSQL& t) { return t.Vazio() ? std::string("null") : t.Texto(); };
  std::string s =
      "insert into OKA_EMP_TF500SAI(bdcodemp, bdchave, bdordem, bdordemf500, bdvlrrec, bdcodcstcof, bdcodcstpis, "
      "bdbasepis, bdaliqpis, bdvlrpis, bdbasecof, bdaliqcof, bdvlrcof, bdcodnatrec) "
      "select lan.bdcodemp, lan.bdchave, lan.bdordem, null, lan.bdvlrcontab, " +
      x(FCodCSTCOF) + ", " + x(FCodCSTPIS) + ", " + x(FBasePIS) + ", " + x(FAliqPIS) + ", " + x(FVlrPIS) + ", " +
      x(FBaseCofins) + ", " + x(FAliqCofins) + ", " + x(FVlrCofins) + ", " + x(FCodNatRec) +
      " from (select distinct lan.bdcodemp, lan.bdchave, itens.bdordem, itens.bdvlrcontab, "
      "cast(null as numeric(15,2)) BDBASEPIS, cast(null as numeric(15,2)) BDBASECOF, "
      "cast(null as numeric(15,2)) BDVLRPIS, cast(null as numeric(15,2)) BDVLRCOF "
      "from OKA_EMP_TMOVSAI lan join OKA_EMP_TMOVSAIITENS itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = "
      "lan.bdchave) left join OKA_EMP_TMOVPROSAI pro on (pro.bdcodemp = itens.bdcodemp and pro.bdchave = "
      "itens.bdchave and pro.bdordem = itens.bdordem) where" +
      CondicoesSaida() +
      ") lan left join OKA_EMP_TF500SAI f500 on (f500.bdcodemp = lan.bdcodemp and f500.bdchave = lan.bdchave and "
      "f500.bdordem = lan.bdordem) where f500.bdchave is null ";
  FListaSqlTroca->Add(s);
}

}  // namespace escrita
