#include "core/uOKA_BASE_TNATRENDDBMGR.h"

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace natrend {

// The select list and joins of the consultations of the natures.
TTextoSQL SelectNaturezas() {
  TTextoSQL w(
      "select TIPO.BDTITULO, NAT.BDCODNATREND, NAT.BDCODNATRENDDESC, NAT.BDDESC, NAT.BDTRIBEXT, NAT.BDTRIB, "
      "NAT.BDCLASSIFICACAOTRIB85, NAT.BDCODRECEITA, NAT.BDPERAPU, NAT.BDAGRUPAMENTO, NAT.BDDATAINI, NAT.BDDATAFIM, "
      "BD13SAL, BDRRA, BDDEDREND, BDRENDISEN ");
  w << "from OKA_BASE_TNATREND NAT " << "join OKA_REINF_TIPO_EVT TIPO on (TIPO.BDCODTIPO = NAT.BDCODTIPO) ";
  return w;
}

// "a, b, c" of a list of event-type codes ("17,18"); anything but integer codes raises.
TTextoSQL ListaTipos(const std::string& prCodTipo) {
  TTextoSQL w;
  size_t wInicio = 0;
  while (true) {
    size_t wFim = prCodTipo.find(',', wInicio);
    std::string wItem = Trim(prCodTipo.substr(wInicio, wFim == std::string::npos ? std::string::npos : wFim - wInicio));
    int wTipo = 0;
    if (!TryStrToInt(wItem, wTipo))
      throw Exception("Tipo de evento inválido na lista de tipos de natureza de rendimento: \"" + prCodTipo + "\".");
    if (!w.Vazio()) w << ", ";
    w << wTipo;
    if (wFim == std::string::npos) break;
    wInicio = wFim + 1;
  }
  return w;
}

}  // namespace natrend

TOKA_BASE_TNATRENDMGR* TOKA_BASE_TNATRENDMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TNATRENDMGR>(prOwner, LigacaoTabela("OKA_BASE_TNATREND", prCad, false, false, "", "tbOKA_BASE_TNATREND"));
}

bool TOKA_BASE_TNATRENDMGR::Inicializa() {
  TDAOFactory::Inicializa();
  FDAOReceita = nullptr;
  FDAOTerceiro = nullptr;
  FTributacao.clear();
  FFiltroSQL = TTextoSQL();
  return true;
}

void TOKA_BASE_TNATRENDMGR::SetDAOReceita(TDAOFactory* prDAO) {
  FDAOReceita = prDAO;
  if (prDAO) prDAO->FreeNotification(this);
}

void TOKA_BASE_TNATRENDMGR::SetDAOTerceiro(TDAOFactory* prDAO) {
  FDAOTerceiro = prDAO;
  if (prDAO) prDAO->FreeNotification(this);
}

void TOKA_BASE_TNATRENDMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TDAOFactory::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (static_cast<TComponent*>(FDAOReceita) == prComponent) FDAOReceita = nullptr;
  if (static_cast<TComponent*>(FDAOTerceiro) == prComponent) FDAOTerceiro = nullptr;
}

void TOKA_BASE_TNATRENDMGR::GetConsultaTodos() { CommandText(natrend::SelectNaturezas().Texto()); }

void TOKA_BASE_TNATRENDMGR::GetConsultaRetencao(const std::string& prCodTipo, const std::string& prCodReceita,
                                                const std::string& prTrib, bool prIgnorarCodTipo,
                                                bool prTrazerCodReceitaNull, bool prTrazerTribNull) {
  TTextoSQL w = natrend::SelectNaturezas();
  w << "where ";
  if (!FFiltroSQL.Vazio())
    w << FFiltroSQL;
  else
    w << GetFiltroWhere(prCodTipo, prCodReceita, prTrib, prIgnorarCodTipo, prTrazerCodReceitaNull, prTrazerTribNull);
  CommandText(w.Texto());
}

void TOKA_BASE_TNATRENDMGR::GetConsultaPorCodRec(const std::string& prCodRec, const std::string& prImposto) {
  // The revenue code is the first four characters of BDCODRECEITA.
  TTextoSQL w(
      "select * from (select NAT.bdcodtipo, NAT.bdcodnatrend, NAT.bdcodnatrenddesc, NAT.bddesc, NAT.bdtribext, "
      "NAT.bdtrib, NAT.bdclassificacaotrib85, NAT.bdcodreceita, NAT.bdperapu, NAT.bdagrupamento, NAT.bddataini, "
      "NAT.bddatafim, NAT.bd13sal, NAT.bdrra, NAT.bddedrend, NAT.bdrendisen, "
      "trim(substring(lpad(NAT.BDCODRECEITA, 6, '') from 1 for 4)) BDDESCCODREC, "
      "case when upper(substring(NAT.BDTRIB from 1 for 2)) = 'IR' then cast('IR' as varchar(8)) "
      "else cast('AGREGADO' as varchar(8)) end "
      "BDTIPOIMPOSTO "
      "from OKA_BASE_TNATREND NAT join OKA_REINF_TIPO_EVT TIPO on (TIPO.BDCODTIPO = NAT.BDCODTIPO)) NAT "
      "where NAT.BDTIPOIMPOSTO = ");
  w.Literal(prImposto);
  if (!Trim(prCodRec).empty()) {
    w << " and NAT.BDDESCCODREC = ";
    w.Literal(Trim(prCodRec));
  }
  CommandText(w.Texto());
}

TTextoSQL TOKA_BASE_TNATRENDMGR::GetFiltroWhere(const std::string& prCodTipo, const std::string& prCodReceita,
                                                const std::string& prTrib, bool prIgnorarCodTipo,
                                                bool prTrazerCodReceitaNull, bool prTrazerTribNull) {
  std::string wCodTipo = Trim(prCodTipo);
  TTextoSQL w;
  if (!prIgnorarCodTipo) {
    if (!wCodTipo.empty()) {
      w << "TIPO.BDCODTIPO in (" << natrend::ListaTipos(wCodTipo) << ") and ";
    } else {
      wCodTipo = GetTipoNaturezaRenda(prCodReceita);
      if (!wCodTipo.empty()) w << "TIPO.BDCODTIPO = " << StrToInt(wCodTipo) << " and ";
    }
  }
  w << "(";
  if (prTrazerCodReceitaNull) w << "BDCODRECEITA is null or ";
  w << "BDCODRECEITA like ";
  w.Literal("%" + prCodReceita + "%");
  w << ")";
  if (!Trim(prTrib).empty()) w << GetFiltroTributo(wCodTipo, prTrib, prTrazerTribNull);
  return w;
}

TTextoSQL TOKA_BASE_TNATRENDMGR::GetFiltroTributo(const std::string& prCodTipo, const std::string& prTrib,
                                                  bool prTrazerTribNull) {
  TTextoSQL w(" and (");
  if (Trim(prCodTipo) == "19" || prTrazerTribNull) w << "BDTRIB is null or ";
  w << "upper(BDTRIB) like ";
  w.Literal("%" + prTrib + "%");
  // A nature of the aggregated contributions serves every tax but income tax.
  if (Trim(Copy(prTrib, 1, 2)) != "IR") w << " or upper(BDTRIB) = 'AGREGADO'";
  w << ")";
  return w;
}

TTextoSQL TOKA_BASE_TNATRENDMGR::GetFiltroLancamentoRetencao() {
  std::string wCodReceita = FDAOReceita ? FDAOReceita->FieldByName("BDCODRECOF").AsString() : std::string();
  bool wJuridica = false;
  bool wNacional = false;
  if (FDAOTerceiro) {
    wJuridica = SoNumeros(FDAOTerceiro->FieldByName("BDCGCTER").AsString()).size() == 14;
    wNacional = FDAOTerceiro->FieldByName("BDCODPAIS").AsInteger() == 30;
  }
  std::string wTipos;
  if (!FMovimentoEntrada)
    wTipos = "19";
  else if (!wNacional)
    wTipos = "17,18";
  else if (wJuridica)
    wTipos = "18";
  else
    wTipos = "17";
  return GetFiltroWhere(wTipos, wCodReceita, FTributacao, false, true, false);
}

std::string TOKA_BASE_TNATRENDMGR::GetTipoNaturezaRenda(const std::string& prCodReceita) {
  if (Trim(prCodReceita).empty()) return "";
  TTextoSQL wSQL("select first 1 coalesce(BDCODTIPO, 0) BDCODTIPO from OKA_BASE_TNATREND where BDCODRECEITA like ");
  wSQL.Literal("%" + Trim(prCodReceita) + "%");
  wSQL << " order by BDCODNATREND";
  int wTipo = 0;
  TSQLMGR* w = getSQLMgr_do_Pool();
  try {
    w->SetConexao(&Conexao());
    w->CommandText(wSQL.Texto());
    if (!w->IsEmpty()) wTipo = w->FN("BDCODTIPO").AsInteger();
  } catch (...) {
    devolveSQLMgr_Pool(w);
    throw;
  }
  devolveSQLMgr_Pool(w);
  return wTipo > 0 ? std::to_string(wTipo) : std::string();
}

}  // namespace escrita
