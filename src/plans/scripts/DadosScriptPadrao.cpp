#include "plans/scripts/DadosScriptPadrao.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Mask.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TTextoSQL SqlTrocaNulo() { return TTextoSQL("null"); }
TTextoSQL SqlTrocaAliquotaZero() { return TTextoSQL("cast(0 as numeric(15,4))"); }
TTextoSQL SqlTrocaValorZero() { return TTextoSQL("cast(0 as numeric(15,2))"); }

// ---- run inputs: fragments every builder shares

std::string TEntradasPlanoTroca::GetSQLConsultaFiltrada() const {
  const int wEmpresa = FDAOSqlLancamentos ? FDAOSqlLancamentos->FN("BDCODEMP").AsInteger() : 0;
  const int wTipoLanAcao = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetTIPOLAN() : 0;
  return GetScriptSQLConsultaFiltrada(FTipoLan, wEmpresa, wTipoLanAcao, FChaveMin, FChaveMax);
}

int TEntradasPlanoTroca::GetCFOPFiltro() const {
  if (FFiltrosTelaTroca && FFiltrosTelaTroca->EditCodNat()) {
    const std::string wTexto = Trim(FFiltrosTelaTroca->EditCodNat()->GetTextSemMask());
    if (!wTexto.empty()) return StrToIntDef(wTexto, 0);
  }
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetCODNAT() > 0) return FDAOAcoesExistentes->GetCODNAT();
  return 0;
}

std::string TEntradasPlanoTroca::GetCFOPFiltroF11() const {
  if (!FDAOAcoesExistentes) return {};
  TField* f = FDAOAcoesExistentes->FindField("BDCFOPS");
  return f ? f->AsString() : std::string();
}

std::string TEntradasPlanoTroca::GetSQLCFOPFiltroF11(int prCfop, TNaturezaOperacaoMGR* /*prDao*/,
                                                     const std::string& prApelidoItem, bool prAnd) const {
  if (prCfop == 0 && !FDAOAcoesExistentes) return {};
  TTextoSQL w(" ");
  if (prAnd) w << "and";
  w << "  ";
  w.Identificador(prApelidoItem) << ".bdcodnat in (select nat.bdcodnat from OKA_BASE_TNATOP nat ";
  if (prCfop != 0) {
    w << " where (nat.bdcodnat = " << prCfop
      << " or nat.bdclassificacao = (select c.bdclassificacao from OKA_BASE_TNATOP c where c.bdcodnat = " << prCfop
      << " and c.bdclassificacao <> ''))) ";
  } else {
    w << " join oka_base_tplanoacoestrocacfops n on (n.bdcodplatroca = " << FDAOAcoesExistentes->GetCODPLATROCA()
      << " and n.bdchave = " << FDAOAcoesExistentes->GetCHAVE() << " and n.bdcodnat = nat.bdcodnat) ) ";
  }
  return w.Texto();
}

std::string TEntradasPlanoTroca::GetSQLTERFiltroF11() const {
  if (!FDAOAcoesExistentes) return {};
  TOKA_BASE_TPLANOACOESTROCA& p = *FDAOAcoesExistentes;
  TField* f = p.FindField("BDTERPJPF");
  const int wTipo = f && !f->IsNull() ? f->AsInteger() : 0;
  const bool wLista = FiltraF11TER(p);
  if (wTipo <= 0 && !wLista) return {};
  // The letters and digits of the CNPJ/CPF, whatever marks the registry keeps with them.
  const TTextoSQL cDigitos("CHAR_LENGTH((SELECT dig.RESULT FROM SP_TIRATODOSSINAIS(ter.bdCGCTER) dig))");
  TTextoSQL w("(CASE WHEN ");
  w << wTipo << "=1/*PJ*/ THEN " << cDigitos << " = 14 "
    << "      WHEN " << wTipo << "=2/*PF*/ THEN " << cDigitos << " = 11 ";
  if (wLista)
    w << " ELSE (SELECT FIRST 1 BDCODTER FROM OKA_BASE_TPLANOACOESTROCA_TER tp WHERE tp.bdCODPLATROCA = "
      << p.GetCODPLATROCA() << " AND tp.bdCHAVE = " << p.GetCHAVE() << " AND tp.bdCODTER = ter.bdCODTER) IS NOT NULL ";
  w << " END) ";
  return w.Texto();
}

TTextoSQL TEntradasPlanoTroca::GetJuncaoMaquinaRedZ(TTextoSQL::TTrecho prApelido,
                                                    const TParametroFiltroTroca* prParametro) const {
  TTextoSQL w;
  if (!FDAOAcoesExistentes) return w;
  const bool wEspecie = !Trim(FDAOAcoesExistentes->GetESPECIE()).empty();
  const bool wSerie = !Trim(FDAOAcoesExistentes->GetSERIE()).empty();
  if (!wEspecie && !wSerie) return w;
  w << "join OKA_BASE_TCADMAQMRC maq on (maq.bdcodemp = " << prApelido << ".bdcodemp and maq.bdordemmaq = "
    << prApelido << ".bdordemmaq ";
  if (wEspecie) {
    w << "and upper(maq.bdespecie) = ";
    w.Literal(UpperCase(prParametro ? prParametro->GetsESPECIE() : std::string())) << " ";
  }
  if (wSerie) {
    w << "and upper(maq.bdserie) = ";
    w.Literal(UpperCase(prParametro ? prParametro->GetsSERIE() : std::string())) << " ";
  }
  return w << ") ";
}

std::string TEntradasPlanoTroca::GetJoinsParticipante(const std::string& prApelido) const {
  TTextoSQL w;
  if (!GetSQLTERFiltroF11().empty()) {
    w << "LEFT OUTER JOIN TTERCEIRO ter ON(ter.bdCODTER = ";
    w.Identificador(prApelido) << ".bdCODTER) ";
  }
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetFiltraTerTelaFiltro()) {
    w << "JOIN (SELECT BDCODTER FROM TMP_TPLANO_TROCA_TER) tmpTer ON(tmpTer.bdCODTER = ";
    w.Identificador(prApelido) << ".bdCODTER) ";
  }
  return w.Texto();
}

std::string TEntradasPlanoTroca::GetWhereCondPgto(const std::string& prApelido, int prCondPgto, bool prAnd) {
  TTextoSQL w;
  if (prAnd) w << " and ";
  w << "(";
  w.Identificador(prApelido) << ".bdCONDPGTO = " << prCondPgto << ") ";
  return w.Texto();
}

bool TEntradasPlanoTroca::GetExisteInconsistencia() const {
  return FInconsistencias && (FInconsistencias->CountErros() > 0 || FInconsistencias->CountAtencao() > 0 ||
                              FInconsistencias->CountInformativo() > 0);
}

// ---- component base

std::string TDadosScriptPadrao::GetWhereChaveBetween(const std::string& prApel, const std::string& prCampoChave,
                                                     bool /*prIgnoraComentario*/) const {
  return GetScriptWhereChaveBetween(FChaveMin, FChaveMax, prApel, prCampoChave);
}

TDadosScriptPadrao::TDadosScriptPadrao(TComponent* prOwner) : TComponent(prOwner) {}

TDadosScriptPadrao::~TDadosScriptPadrao() = default;

void TDadosScriptPadrao::IniciaExpressoes(bool prInsert, std::initializer_list<TTextoSQL*> prCodigos,
                                          std::initializer_list<TTextoSQL*> prAliquotas,
                                          std::initializer_list<TTextoSQL*> prValores) {
  for (TTextoSQL* w : prCodigos) *w = prInsert ? SqlTrocaNulo() : TTextoSQL();
  for (TTextoSQL* w : prAliquotas) *w = prInsert ? SqlTrocaAliquotaZero() : TTextoSQL();
  for (TTextoSQL* w : prValores) *w = prInsert ? SqlTrocaValorZero() : TTextoSQL();
}

// ---- data-access base

std::string TDadosScriptPadrao_DAOFactory::GetWhereChaveBetween(const std::string& prApel,
                                                                bool /*prIgnoraComentario*/) const {
  return GetScriptWhereChaveBetween(FChaveMin, FChaveMax, prApel, "BDCHAVE");
}

std::string TDadosScriptPadrao_DAOFactory::GetWherePlanoCCAutomatico(
    const std::string& prTableNameItens, const std::string& prTableNameMovProd, const TTextoSQL& prWhereSql,
    const std::string& prCodNat, const std::string& prPrefixoItens, TParametroFiltroTroca* /*prParametroTroca*/,
    TNaturezaOperacaoMGR* prDAONatOpe) const {
  const int wEmpresa = FDAOSqlLancamentos ? FDAOSqlLancamentos->FN("BDCODEMP").AsInteger() : 0;
  int64_t wCodNat = 0;
  if (!Trim(prCodNat).empty() && !TryStrToInt64(Trim(prCodNat), wCodNat))
    throw Exception("Natureza do plano de centro de custo automático não é um número (\"" + prCodNat + "\").");
  const bool wRedZ = FTipoLan == tltRedZ;
  // The line's own order column: the item's, or the by-CFOP row's of a reading.
  const std::string wOrdem = wRedZ ? "BDORDEMVARCFOP" : "BDORDEM";
  TTextoSQL P;
  P.Identificador(prPrefixoItens);

  TTextoSQL w("MOV.bdcodemp = ");
  w << wEmpresa << " ";
  std::string s = w.Texto() + GetWhereChaveBetween("MOV");
  w = TTextoSQL(" and MOV.bdchave in (  select lanfil.bdchave from  (");
  s += w.Texto() + GetSQLConsultaFiltrada();
  w = TTextoSQL(") lanfil  join ");
  w.Identificador(prTableNameItens) << " " << P << " on (" << P << ".bdcodemp = lanfil.bdcodemp and " << P
                                    << ".bdchave = lanfil.bdchave) ";
  s += w.Texto() + GetJoinsParticipante(wRedZ ? prPrefixoItens : "LANFIL");

  if (!prWhereSql.Vazio()) {
    // The readings' columns are those of the filtered readings (lanfil): MOV is the line itself (the
    // by-CFOP row of a reading has no date or coupon numbers).
    TTextoSQL x = TrocaForaDeLiteraisSemCaixa(prWhereSql, "REDZ.", wRedZ ? TTextoSQL("LANFIL.") : TTextoSQL("MOV."));
    TTextoSQL wP = P;
    wP << ".";
    x = TrocaForaDeLiteraisSemCaixa(x, "C470.", wP);
    x = TrocaForaDeLiteraisSemCaixa(x, "VARCFOP.", wP);
    if (wCodNat > 0) {
      TTextoSQL wDe = wP, wPara = wP;
      wDe << "BDCODNAT = " << GetCFOPFiltro();
      wPara << "BDCODNAT = " << wCodNat;
      x = TrocaForaDeLiteraisSemCaixa(x, wDe.Texto(), wPara);
    }
    s += x.Texto() + " and ";
  } else {
    s += " where ";
  }
  w = TTextoSQL(" lanfil.bdcodemp = ");
  w << wEmpresa;
  // Each line answers for itself: the entry's other items are not reached through it.
  w << " and " << P << ".";
  w.Identificador(wOrdem) << " = MOV.";
  w.Identificador(wOrdem);
  s += w.Texto();
  if (const std::string t = GetSQLTERFiltroF11(); !t.empty()) s += " and " + t;
  if (FDAOAcoesExistentes) {
    TOKA_BASE_TPLANOACOESTROCA& p = *FDAOAcoesExistentes;
    w = TTextoSQL();
    if (const int c = ConsuFinalFilPlano(p); FTipoLan != tltServicos && c >= 0) w << " and lanfil.BDCONSUFINAL = " << c;
    s += w.Texto();
    if (const int c = p.GetCONDPGTOFIL(); c >= 0) s += " and " + GetWhereCondPgto("lanfil", c, false);
    w = TTextoSQL();
    if (const std::string e = p.GetESPECIE(); !e.empty()) {
      w << " and upper(lanfil.bdespecie) = ";
      w.Literal(UpperCase(e));
    }
    if (const std::string e = p.GetSERIE(); !e.empty()) {
      w << " and upper(lanfil.bdserie) = ";
      w.Literal(UpperCase(e));
    }
    s += w.Texto();
  }
  if (GetCFOPFiltro() > 0 || !GetCFOPFiltroF11().empty() || wCodNat > 0)
    s += " and " + GetSQLCFOPFiltroF11(wCodNat > 0 ? static_cast<int>(wCodNat) : GetCFOPFiltro(), prDAONatOpe,
                                       prPrefixoItens, false);
  // Service items carry no ICMS rate: no rate condition for them.
  const bool wServicos = FTipoLan == tltServicos || FTipoLan == tltServEmi || FTipoLan == tltServRec;
  if (FDAOAcoesExistentes && !wServicos) {
    if (const Currency r = FDAOAcoesExistentes->GetALIQICMSFIL(); r > Currency()) {
      w = TTextoSQL(" and ((");
      w << P << ".bdaliqicms = " << r << ")";
      if ((FTipoLan == tltEntradas || FTipoLan == tltSaidas) && !prTableNameMovProd.empty()) {
        w << " or (exists(select bdchave from ";
        w.Identificador(prTableNameMovProd) << " varaliq where " << P << ".bdcodemp = varaliq.bdcodemp and " << P
                                            << ".bdchave = varaliq.bdchave and " << P
                                            << ".bdordem = varaliq.bdordem and varaliq.bdaliqicms = " << r << "))";
      }
      w << ") ";
      s += w.Texto();
    }
  }
  return s + ")";
}

void TDadosScriptPadrao_DAOFactory::SetScriptPlanoCCAutoLinhas(
    TComponent* prOwner, TStringList* prLista, const std::string& prMov, const std::string& prTableNameItens,
    const std::string& prTableNameMovProd, const TTextoSQL& prWhereSql, const std::string& prCodNat,
    const std::string& prPrefixoItens, TNaturezaOperacaoMGR* prDAONatOpe) {
  if (!prLista) throw Exception("Lista de instruções do plano de troca não informada.");
  if (prMov != "ENT" && prMov != "SAI" && prMov != "SER" && prMov != "REDZ")
    throw Exception("Movimento não aceito na aplicação do plano de centro de custo: " + prMov + ".");
  const int wEmpresa = FDAOSqlLancamentos ? FDAOSqlLancamentos->FN("BDCODEMP").AsInteger() : 0;
  const std::string wOrdem = prMov == "REDZ" ? "BDORDEMVARCFOP" : "BDORDEM";
  // The keys of the lines condition prCondicao selects, each once.
  auto wChaves = [&](const std::string& prCondicao) {
    TTextoSQL w("INSERT INTO TMP_OKA_EMP_TPLANOCCAUTO_CHAVES (BDCODEMP, BDCHAVE, BDORDEM) "
                "SELECT DISTINCT MOV.BDCODEMP, MOV.BDCHAVE, MOV.");
    w.Identificador(wOrdem) << " FROM ";
    w.Identificador(prTableNameItens) << " MOV WHERE (";
    TTextoSQL f(") AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TPLANOCCAUTO_CHAVES K WHERE K.BDCODEMP = "
                "MOV.BDCODEMP AND K.BDCHAVE = MOV.BDCHAVE AND K.BDORDEM = MOV.");
    f.Identificador(wOrdem) << ")";
    return w.Texto() + prCondicao + f.Texto();
  };
  const int wRefData = FDataIni ? FDataIni->GetData_AnoMesBD() : 0;
  TTextoSQL c("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO(");
  c.Literal(prMov) << ", " << wEmpresa << ", " << (wRefData > 0 ? wRefData : GetRefMicro()) << ", 0, 0, 0, 0, 1)";
  prLista->Add(wChaves(GetWherePlanoCCAutomatico(prTableNameItens, prTableNameMovProd, prWhereSql, prCodNat,
                                                 prPrefixoItens, nullptr, prDAONatOpe)));
  prLista->Add(c.Texto());
  FScriptPlanoCCAuto = c.Texto();
  if (auto* r = dynamic_cast<TPlanoTrocaLancamentosMGR*>(prOwner)) {
    r->PodeAplicarPlanoCCAuto = true;
    // Before the script the lines still carry the filtered nature.
    r->ChavesPlanoCCAuto.push_back(wChaves(GetWherePlanoCCAutomatico(
        prTableNameItens, prTableNameMovProd, prWhereSql, "", prPrefixoItens, nullptr, prDAONatOpe)));
  }
}

void TDadosScriptPadrao_DAOFactory::MovePlanoCCAutoParaOFim(TStringList* prLista) const {
  if (!prLista || FScriptPlanoCCAuto.empty()) return;
  for (int i = prLista->Count() - 2; i >= 0; --i)
    if ((*prLista)[i] == FScriptPlanoCCAuto) {
      prLista->Delete(i);
      prLista->Add(FScriptPlanoCCAuto);
      return;
    }
}

TDadosScriptPadrao_DAOFactory::~TDadosScriptPadrao_DAOFactory() { FFiltrosTelaTroca = nullptr; }

bool TDadosScriptPadrao_DAOFactory::Inicializa() {
  FDAOAcoesExistentes = nullptr;
  FDataIni = nullptr;
  FDataFin = nullptr;
  FSLSql = nullptr;
  FDAOSqlLancamentos = nullptr;
  FChaveMin = 0;
  FChaveMax = 0;
  FSLSql_BeforePreContab = nullptr;
  const bool wResultado = TDAOFactory::Inicializa();
  FInconsistencias = nullptr;
  FFiltrosTelaTroca = nullptr;
  return wResultado;
}

}  // namespace escrita
