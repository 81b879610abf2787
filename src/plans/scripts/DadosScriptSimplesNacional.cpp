#include "plans/scripts/DadosScriptSimplesNacional.h"

#include <charconv>
#include <memory>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TDadosScriptSimplesNacional::TDadosScriptSimplesNacional(TComponent* prOwner, TDAOFactory* prDAOEmpresaSql)
    : TDadosScriptPadrao(prOwner), FDAOEmpresaSQL(prDAOEmpresaSql) {
  FDAONATOPCONFSN = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, true, false);
  const std::string wAtividades = TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(FDAOEmpresaSQL, nullptr);
  const int wPlano = FDAOEmpresaSQL ? PlanoSNDaEmpresa(*FDAOEmpresaSQL) : 1;
  FDAONATOPCONFSN->GetConsultaLan(wAtividades, 0, 0, 0, 0, wPlano);
}

void TDadosScriptSimplesNacional::Inicializa() {
  FCodNat.clear();
  FAcaoItemLanc = false;
  FChaveTroca = 0;
  FCodBaseSN = 0;
  FCodAtivSimpNac = 0;
  FCodConfSN = 0;
}

bool TDadosScriptSimplesNacional::ConfiguraSimplesNacional() {
  if (FCodNat.empty()) return false;
  int wNat = 0;
  const std::string n = Trim(FCodNat);
  const auto r = std::from_chars(n.data(), n.data() + n.size(), wNat);
  if (r.ec != std::errc() || r.ptr != n.data() + n.size()) return false;
  {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL w("select BDNAOLEVARSN from OKA_BASE_TNATOP where BDCODNAT = ");
    w << wNat;
    q->CommandText(w.Texto());
    q->First();
    if (!q->Eof() && !q->Fields(0).IsNull() && UpperCase(Trim(q->Fields(0).AsString())) == "TRUE") return false;
  }
  FCodBaseSN = FCodAtivSimpNac = FCodConfSN = 0;
  FCODTIPOIMPPIS = FCODTIPOIMPCOFINS = FCODTIPOIMPCSLL = FCODTIPOIMPICMS = 0;
  FCODTIPOIMPINSSCPP = FCODTIPOIMPIRPJ = FCODTIPOIMPIPI = FCODTIPOIMPISS = 0;
  FCODPLANOCONFSN = 1;
  int wLinhas = 0;
  bool wPreponderante = false;
  TOKA_BASE_TNATOPCONFSNMGR& c = *FDAONATOPCONFSN;
  auto wInt = [&](const char* prCampo) {
    const TField* f = c.FindField(prCampo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
  };
  auto wToma = [&] {
    FCodAtivSimpNac = wInt("BDCODATIVSIMPNAC");
    FCodConfSN = wInt("BDCODCONFSN");
    FCodBaseSN = wInt("BDCODBASESN");
    FCODPLANOCONFSN = wInt("BDCODPLANOCONFSN");
    FCODTIPOIMPPIS = wInt("BDCODTIPOIMPPIS");
    FCODTIPOIMPCOFINS = wInt("BDCODTIPOIMPCOFINS");
    FCODTIPOIMPCSLL = wInt("BDCODTIPOIMPCSLL");
    FCODTIPOIMPICMS = wInt("BDCODTIPOIMPICMS");
    FCODTIPOIMPINSSCPP = wInt("BDCODTIPOIMPINSSCPP");
    FCODTIPOIMPIRPJ = wInt("BDCODTIPOIMPIRPJ");
    FCODTIPOIMPIPI = wInt("BDCODTIPOIMPIPI");
    FCODTIPOIMPISS = wInt("BDCODTIPOIMPISS");
  };
  // The nature's rows (read whole: their order in the list is not relied on).
  for (c.First(); !c.Eof(); c.Next()) {
    if (wInt("BDCODNAT") != wNat) continue;
    ++wLinhas;
    if (FCodBaseSN == 0) wToma();
    const TField* p = c.FindField("BDPREPONDERANTE");
    if (p && !p->IsNull() && p->AsString() == "TRUE") {
      wToma();
      wPreponderante = true;
      break;
    }
  }
  if (wPreponderante || wLinhas == 1) return true;
  if (FInconsistencias) {
    if (wLinhas == 0)
      FInconsistencias->Add_Erro("Base do simples nacional não cadastrada para natureza " + FCodNat);
    else
      FInconsistencias->Add_Erro("Não existe base preponderante para natureza " + FCodNat);
  }
  return false;
}

int TDadosScriptSimplesNacional::CodEmp() const {
  return FDAOSqlLancamentos ? FDAOSqlLancamentos->FieldByName("BDCODEMP").AsInteger() : 0;
}

namespace DadosScriptSimplesNacional_ {
struct TTabelasSN {
  const char *Cabecalho, *Itens, *Produtos;
};
TTabelasSN TabelasSN(TTipoLancTroca prTipo) {
  if (prTipo == tltEntradas) return {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT"};
  return {"OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVPROSAI"};
}
// A comma list of model codes rebuilt from its integers ("" when empty; anything else raises).
std::string ListaModelos(const std::string& prModelo) {
  std::string w;
  size_t i = 0;
  while (i <= prModelo.size()) {
    const size_t f = std::min(prModelo.find(',', i), prModelo.size());
    const std::string p = Trim(prModelo.substr(i, f - i));
    if (!p.empty()) {
      int v = 0;
      const auto r = std::from_chars(p.data(), p.data() + p.size(), v);
      if (r.ec != std::errc() || r.ptr != p.data() + p.size())
        throw Exception("Modelo de documento inválido na lista de modelos: \"" + p + "\".");
      w += (w.empty() ? "" : ",") + std::to_string(v);
    }
    i = f + 1;
  }
  return w;
}
}  // namespace DadosScriptSimplesNacional_

using namespace DadosScriptSimplesNacional_;

std::string TDadosScriptSimplesNacional::ExisteItemSelecionado(const std::string& prApelido,
                                                               const std::string& prOrdem,
                                                               const std::string& prTableNameSped,
                                                               const std::string& prModelo) const {
  const TTabelasSN t = TabelasSN(FTipoLan);
  TFiltro f;
  if (FDAOAcoesExistentes) {
    TFiltro::PreencheFiltroLan(f, FTipoLan, *FDAOAcoesExistentes, {}, t.Cabecalho);
    TFiltro::PreencheFiltroItens(f, FTipoLan, *FDAOAcoesExistentes);
    TFiltro::PreencheFiltroPro(f, FTipoLan, *FDAOAcoesExistentes, TTextoSQL(), FDAOSqlLancamentos);
  }
  std::string w = " exists (select 1 from " + std::string(t.Cabecalho) +
                  " lan join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = "
                  "lan.BDCHAVE) join " + t.Itens +
                  " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave) left join " + t.Produtos +
                  " pro on (pro.bdcodemp = itens.bdcodemp and pro.bdchave = itens.bdchave and pro.bdordem = "
                  "itens.bdordem)";
  std::string c;
  if (!prTableNameSped.empty() && FDAOAcoesExistentes) {
    TTextoSQL s;
    s.Identificador(prTableNameSped);
    w += " left join " + s.Texto() + " sped on (sped.bdcodemp = lan.bdcodemp and sped.bdchave = lan.bdchave)";
    const int wPis = FTipoLan == tltEntradas ? FDAOAcoesExistentes->GetCODCSTPISENTFIL()
                                             : FDAOAcoesExistentes->GetCODCSTPISSAIFIL();
    const int wCof = FTipoLan == tltEntradas ? FDAOAcoesExistentes->GetCODCSTCOFENTFIL()
                                             : FDAOAcoesExistentes->GetCODCSTCOFSAIFIL();
    if (wPis > 0) c += " and sped.bdcodcstpis = " + std::to_string(wPis);
    if (wCof > 0) c += " and sped.bdcodcstcof = " + std::to_string(wCof);
  }
  if (const std::string m = ListaModelos(prModelo); !m.empty()) c += " and lan.bdmodelo in (" + m + ")";
  if (f.PossuiFiltro()) c += " and" + f.getWhere().Texto();
  return w + " where lan.bdcodemp = " + prApelido + ".bdcodemp and lan.bdchave = " + prApelido +
         ".bdchave and itens.bdordem = " + prOrdem + c + ")";
}

void TDadosScriptSimplesNacional::ExcluirBasesSN(const std::string& prTableNameSped, const std::string& prModelo) {
  if (!FListaSqlTroca || FTableName.empty() || FTipoLan == tltRedZ) return;
  TTextoSQL e, t;
  e << CodEmp();
  t.Identificador(FTableName);
  // Only the rows of the matched items: the insert writes rows for those alone.
  FListaSqlTroca->Add("delete from " + t.Texto() + " SN where SN.bdcodemp = " + e.Texto() +
                      GetWhereChaveBetween("SN", "BDCHAVE") + " and" +
                      ExisteItemSelecionado("SN", "SN.bdordem", prTableNameSped, prModelo));
}

std::string TDadosScriptSimplesNacional::GetSqlStatusSimplesNacional(const std::string& prTableNameSped,
                                                                     const std::string& prModelo) const {
  if (FTipoLan == tltServicos || FTipoLan == tltServEmi || FTipoLan == tltServRec || FTipoLan == tltRedZ ||
      FTableName.empty())
    return {};
  const TTabelasSN tb = TabelasSN(FTipoLan);
  TTextoSQL e, t;
  e << CodEmp();
  t.Identificador(FTableName);
  return "select item.BDCODEMP, item.BDCHAVE, item.BDORDEM, item.bdcodnat, coalesce(SUM(sn.bdvlrbase), 0) bdvlrbase, "
         "count(sn.bdchave) bdnotas from " + std::string(tb.Itens) + " item join " + t.Texto() +
         " sn on (sn.bdcodemp = item.bdcodemp and sn.bdchave = item.bdchave and sn.bdordem = item.bdordem) where "
         "item.bdcodemp = " + e.Texto() + GetWhereChaveBetween("item", "BDCHAVE") + " and" +
         ExisteItemSelecionado("item", "item.bdordem", prTableNameSped, prModelo) +
         " group by item.BDCODEMP, item.BDCHAVE, item.BDORDEM, item.bdcodnat";
}

std::string TDadosScriptSimplesNacional::GetSqlStatusSimplesNacionalRedZ() const {
  TTextoSQL w("select distinct BDCODEMP, BDCHAVE, BDCODNAT from (select varcfop.BDCODEMP, varcfop.BDCHAVE, "
              "varcfop.BDORDEMVARCFOP, varcfop.BDCODNAT, count(sn.BDORDEMSNREDZ) bdnotas from ");
  w << LeiturasRedZ() << " join OKA_EMP_TREDZSN sn on (sn.bdcodemp = varcfop.bdcodemp and sn.bdchave = "
                         "varcfop.bdchave and sn.bdordemvarcfop = varcfop.bdordemvarcfop) "
    << CondicoesRedZ(false)
    << " group by varcfop.BDCODEMP, varcfop.BDCHAVE, varcfop.BDORDEMVARCFOP, varcfop.BDCODNAT) where bdnotas > 1 ";
  return w.Texto();
}

TTextoSQL TDadosScriptSimplesNacional::LeiturasRedZ() const {
  TTextoSQL w("OKA_EMP_TREDZ redz join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = redz.BDCODEMP and "
              "tmp.BDCHAVE = redz.BDCHAVE) join OKA_EMP_TREDZVARCFOP varcfop on (varcfop.bdcodemp = redz.bdcodemp and "
              "varcfop.bdchave = redz.bdchave) ");
  w << GetJuncaoMaquinaRedZ("redz", FParametroTroca);
  return w;
}

TTextoSQL TDadosScriptSimplesNacional::CondicoesRedZ(bool prNatureza) const {
  TTextoSQL w("where redz.bdcodemp = ");
  w << CodEmp() << " ";
  if (FChaveMin > 0 && FChaveMax > 0)
    w << " and (redz.BDCHAVE between " << FChaveMin << " and " << FChaveMax << ") ";
  if (prNatureza) w << " and varcfop.bdcodnat = " << std::stoi(Trim(FCodNat)) << " ";
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetALIQICMSFIL() > Currency())
    w << " and varcfop.bdaliqicms = " << FDAOAcoesExistentes->GetALIQICMSFIL() << " ";
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetCONDPGTOFIL() >= 0)
    w << " and varcfop.bdcondpgto = " << (FParametroTroca ? FParametroTroca->GetiCONDPGTOFIL() : 0) << " ";
  return w;
}

std::string TDadosScriptSimplesNacional::GetSqlDelete(const std::string& prTableDelete, const TStringList& prInsert,
                                                      const std::vector<std::string>& prChaves) {
  int wInicio = -1;
  for (int i = 0; i < prInsert.Count() && wInicio < 0; ++i)
    if (UpperCase(prInsert[i]).find("SELECT") != std::string::npos) wInicio = i;
  if (wInicio < 0) return {};
  TTextoSQL t;
  t.Identificador(prTableDelete);
  std::string w = " DELETE FROM " + t.Texto() + " DEL  WHERE EXISTS (               SELECT SEL.* FROM (";
  for (int i = wInicio; i < prInsert.Count(); ++i) w += prInsert[i];
  w += ") SEL";
  bool wPrimeira = true;
  for (const std::string& c : prChaves) {
    TTextoSQL k;
    k.Identificador(c);
    w += (wPrimeira ? " WHERE " : " AND ") + std::string("SEL.") + k.Texto() + " = DEL." + k.Texto();
    wPrimeira = false;
  }
  return w + ")";
}

void TDadosScriptSimplesNacional::SetScriptSimplesNacionalRedZ() {
  if (!FListaSqlTroca || FCodNat.empty()) return;
  SetStatusSimplesNacional("", "");
  TTextoSQL v;
  // Each value named: the deletion reads the select as a derived table.
  v << FCodAtivSimpNac << " bdcodativsimpnac, " << FCodConfSN << " bdcodconfsn, " << FCodBaseSN
    << " bdcodbasesn, varcfop.bdvlrcontab, " << FCODPLANOCONFSN << " BDCODPLANOCONFSN, " << FCODTIPOIMPPIS
    << " bdcodtipoimppis, " << FCODTIPOIMPCOFINS << " bdcodtipoimpcofins, " << FCODTIPOIMPCSLL << " bdcodtipoimpcsll, "
    << FCODTIPOIMPICMS << " bdcodtipoimpicms, " << FCODTIPOIMPINSSCPP << " bdcodtipoimpinsscpp, " << FCODTIPOIMPIRPJ
    << " bdcodtipoimpirpj, " << FCODTIPOIMPIPI << " bdcodtipoimpipi, " << FCODTIPOIMPISS << " bdcodtipoimpiss";
  TStringList wInsert;
  wInsert.Add("insert into OKA_EMP_TREDZSN (bdcodemp, bdchave, bdordemvarcfop, bdordemsnredz, bdcodnat, "
              "bdcodativsimpnac, bdcodconfsn, bdcodbasesn, bdvlrbase, BDCODPLANOCONFSN, bdcodtipoimppis, "
              "bdcodtipoimpcofins, bdcodtipoimpcsll, bdcodtipoimpicms, bdcodtipoimpinsscpp, bdcodtipoimpirpj, "
              "bdcodtipoimpipi, bdcodtipoimpiss) ");
  wInsert.Add("select varcfop.bdcodemp, varcfop.bdchave, varcfop.bdordemvarcfop, null bdordemsnredz, "
              "varcfop.bdcodnat, " + v.Texto() + " from " + LeiturasRedZ().Texto() + CondicoesRedZ(true).Texto());
  FListaSqlTroca->Add(GetSqlDelete("OKA_EMP_TREDZSN", wInsert, {"BDCODEMP", "BDCHAVE", "BDORDEMVARCFOP"}));
  FListaSqlTroca->Add(wInsert.Text());
}

void TDadosScriptSimplesNacional::SetStatusSimplesNacional(const std::string& prTableNameSped,
                                                           const std::string& prModelo) {
  const std::string w =
      FTipoLan == tltRedZ ? GetSqlStatusSimplesNacionalRedZ() : GetSqlStatusSimplesNacional(prTableNameSped, prModelo);
  if (w.empty() || !FStatus || !FListaSqlTroca) return;
  TStringList wScript;
  {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(w);
    for (q->First(); !q->Eof(); q->Next()) {
      if (FTipoLan != tltRedZ && q->FieldByName("BDNOTAS").AsInteger() < 2) continue;
      FStatus->GetScriptInsert(wScript, q->FieldByName("BDCODNAT").AsString(), FCodNat, TTextoSQL(), 5,
                               q->FieldByName("BDCODEMP").AsInteger(), q->FieldByName("BDCHAVE").AsInteger());
    }
  }
  for (int i = 0; i < wScript.Count(); ++i) FListaSqlTroca->Add(wScript[i]);
}

void TDadosScriptSimplesNacional::SetScriptSimplesNacional(const std::string& prTableNameSped,
                                                           const std::string& prModelo) {
  if (!FListaSqlTroca || FTableName.empty() || FTipoLan == tltRedZ) return;
  SetStatusSimplesNacional(prTableNameSped, prModelo);
  const TTabelasSN tb = TabelasSN(FTipoLan);
  TTextoSQL e, t, v;
  e << CodEmp();
  t.Identificador(FTableName);
  v << FCodBaseSN << ", item.bdvlrcontab, " << std::stoi(FCodNat) << ", " << FCodAtivSimpNac << ", " << FCodConfSN
    << ", " << FCODPLANOCONFSN << ", " << FCODTIPOIMPPIS << ", " << FCODTIPOIMPCOFINS << ", " << FCODTIPOIMPCSLL
    << ", " << FCODTIPOIMPICMS << ", " << FCODTIPOIMPINSSCPP << ", " << FCODTIPOIMPIRPJ << ", " << FCODTIPOIMPIPI
    << ", " << FCODTIPOIMPISS;
  FListaSqlTroca->Add(
      "insert into " + t.Texto() +
      " (bdcodemp, bdchave, bdordem, bdchavesn, bdcodbasesn, bdvlrbase, bdcodnat, bdcodativsimpnac, bdcodconfsn,  "
      " BDCODPLANOCONFSN,bdcodtipoimppis, bdcodtipoimpcofins, bdcodtipoimpcsll,bdcodtipoimpicms, bdcodtipoimpinsscpp, "
      " bdcodtipoimpirpj, bdcodtipoimpipi, bdcodtipoimpiss) select item.bdcodemp, item.bdchave, item.bdordem, null, " +
      v.Texto() + " from " + tb.Itens + " item where item.bdcodemp = " + e.Texto() +
      GetWhereChaveBetween("item", "BDCHAVE") + " and" +
      ExisteItemSelecionado("item", "item.bdordem", prTableNameSped, prModelo));
}

}  // namespace escrita
