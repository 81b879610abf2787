#include "plans/scripts/DadosScriptRedZ.h"

#include <string>
#include <vector>

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/uParametroFiltroTroca.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"

namespace escrita {

namespace DadosScriptRedZ_ {

using T = TTextoSQL;

bool EmLiteral(const std::vector<bool>& prLim, size_t p) { return p < prLim.size() && prLim[p]; }

// The conditions of prTexto on the by-CFOP alias ("varcfop.", any case), each taken out with its
// connecting word (the five characters before its parenthesis) and returned " and "-joined, for a
// statement that joins that alias; prTexto keeps the others.
TTextoSQL SeparaCondicoesVarCFOP(TTextoSQL& prTexto) {
  TTextoSQL wTiradas;
  for (;;) {
    const std::string& S = prTexto.Texto();
    const std::vector<bool> wLim = prTexto.LimitesEmLiteral();
    std::string wMin = S;
    for (char& c : wMin)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    size_t wPos = std::string::npos;
    for (size_t p = wMin.find("varcfop."); p != std::string::npos; p = wMin.find("varcfop.", p + 1))
      if (!EmLiteral(wLim, p)) {
        wPos = p;
        break;
      }
    if (wPos == std::string::npos) return wTiradas;
    size_t wAbre = std::string::npos;
    for (size_t p = wPos; p-- > 0;)
      if (S[p] == '(' && !EmLiteral(wLim, p)) {
        wAbre = p;
        break;
      }
    size_t wFecha = std::string::npos;
    for (size_t p = wPos; p < S.size(); ++p)
      if (S[p] == ')' && !EmLiteral(wLim, p)) {
        wFecha = p;
        break;
      }
    if (wAbre == std::string::npos || wFecha == std::string::npos) {
      // Not a parenthesised condition: nothing of the text can stand without that alias.
      prTexto = TTextoSQL();
      return wTiradas;
    }
    wTiradas << " and " << prTexto.Parte(wAbre, wFecha - wAbre + 1);
    size_t wInicio = wAbre >= 5 ? wAbre - 5 : 0;
    while (EmLiteral(wLim, wInicio)) ++wInicio;
    TTextoSQL w = prTexto.Parte(0, wInicio);
    w << prTexto.Parte(wFecha + 1);
    prTexto = w;
  }
}

}  // namespace DadosScriptRedZ_

using namespace DadosScriptRedZ_;

// ---- base

TDadosScriptRedZPadrao::~TDadosScriptRedZPadrao() = default;

TOKA_EMP_TMOVSTATUS_PADRAOMGR* TDadosScriptRedZPadrao::CriaStatus(TComponent* prOwner) {
  return TOKA_EMP_TREDZSTATUSMGR::CreateMgr(prOwner, true, true);
}

bool TDadosScriptRedZPadrao::Inicializa() {
  FChaveTroca = 0;
  FCodEmp = 0;
  FGERAC490 = false;
  FParametroTroca = nullptr;
  FTipoIntImp = nullptr;
  FDadosScriptSimplesNacional = nullptr;
  FDAONCM = nullptr;
  TDadosScriptPadrao_DAOFactory::Inicializa();
  FDAOAcoesExistentes = nullptr;
  FDAONatOpe = nullptr;
  FDAOProdutos = nullptr;
  FDAOSqlLancamentos = nullptr;
  FSLSql = nullptr;
  FListaSqlTroca = nullptr;
  FDAOEmpresaSQL = nullptr;
  FStatus = nullptr;
  return true;
}

void TDadosScriptRedZPadrao::InicializaVariavies() {
  FChaveTroca = 0;
  // A row's payment condition, effective and monophasic ICMS are its own: the next row starts
  // without them.
  FCondPgto = -1;
  for (TTextoSQL* w : {&FAliqICMS, &FAliqPIS, &FAliqCofins, &FVlrPIS, &FVlrCofins, &FVlrICMS, &FVl_BC_PIS,
                       &FVl_BC_Cofins, &FVl_BC_ICMS, &FCodCSTICMS, &FCodCSTPIS, &FCodCSTCOF, &FCodNatRec,
                       &FAliqICMSVARCFOP, &FICMSEfetivo, &FICMSMonofasico})
    *w = TTextoSQL();
  FCodNat.clear();
}

std::string TDadosScriptRedZPadrao::GetIntNull(int prValor) {
  if (prValor == 0) return " NULL ";
  TTextoSQL w;
  w << prValor;
  return w.Texto();
}

// ---- fragments of the reading selection

int TDadosScriptRedZPadrao::Empresa() const {
  return FDAOSqlLancamentos ? FDAOSqlLancamentos->FN("BDCODEMP").AsInteger() : FCodEmp;
}

Currency TDadosScriptRedZPadrao::AliqFiltro() const {
  return FDAOAcoesExistentes ? FDAOAcoesExistentes->GetALIQICMSFIL() : Currency();
}

int TDadosScriptRedZPadrao::CodNatLancacao() const {
  return FDAOAcoesExistentes ? FDAOAcoesExistentes->GetCODNATLANCACAO() : 0;
}

int TDadosScriptRedZPadrao::CodNatNumero() const { return StrToIntDef(Trim(FCodNat), 0); }

TTextoSQL TDadosScriptRedZPadrao::ChaveEntre(TTextoSQL::TTrecho prApelido) const {
  TTextoSQL w;
  if (FChaveMin <= 0 || FChaveMax <= 0) return w;
  w << " and (" << prApelido << ".BDCHAVE between " << FChaveMin << " and " << FChaveMax << ") ";
  return w;
}

TTextoSQL TDadosScriptRedZPadrao::ConsultaFiltrada() const {
  TTextoSQL w(" select lan.*, maq.bdserie, maq.bdespecie from OKA_EMP_TREDZ lan "
              " left outer join OKA_BASE_TCADMAQMRC maq on (maq.BDCODEMP = lan.BDCODEMP and "
              "maq.BDORDEMMAQ = lan.BDORDEMMAQ) "
              " join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) "
              " where lan.BDCODEMP = ");
  w << Empresa() << " " << ChaveEntre("lan");
  return w;
}

TTextoSQL TDadosScriptRedZPadrao::FiltroNatureza(int prCfop, TTextoSQL::TTrecho prApelido) const {
  TTextoSQL w;
  if (prCfop == 0 && !FDAOAcoesExistentes) return w;
  w << " and  " << prApelido << ".bdcodnat in (select nat.bdcodnat from OKA_BASE_TNATOP nat ";
  if (prCfop != 0) {
    w << " where (nat.bdcodnat = " << prCfop
      << " or nat.bdclassificacao = (select c.bdclassificacao from OKA_BASE_TNATOP c where c.bdcodnat = " << prCfop
      << " and c.bdclassificacao <> ''))) ";
  } else {
    w << " join oka_base_tplanoacoestrocacfops n on (n.bdcodplatroca = " << FDAOAcoesExistentes->GetCODPLATROCA()
      << " and n.bdchave = " << FDAOAcoesExistentes->GetCHAVE() << " and n.bdcodnat = nat.bdcodnat) ) ";
  }
  return w;
}

TTextoSQL TDadosScriptRedZPadrao::DerivadaLeituras() {
  return T("select redz.bdcodemp, redz.bdchave, redz.bdordemmaq from OKA_EMP_TREDZ redz "
           "join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = RedZ.BDCODEMP and tmp.BDCHAVE = RedZ.BDCHAVE) ");
}

TTextoSQL TDadosScriptRedZPadrao::JuncaoMaquina() const {
  TTextoSQL w;
  if (!FDAOAcoesExistentes) return w;
  const bool wEspecie = !Trim(FDAOAcoesExistentes->GetESPECIE()).empty();
  const bool wSerie = !Trim(FDAOAcoesExistentes->GetSERIE()).empty();
  if (!wEspecie && !wSerie) return w;
  w << "join OKA_BASE_TCADMAQMRC maq on (maq.bdcodemp = redzaux.bdcodemp and maq.bdordemmaq = redzaux.bdordemmaq ";
  if (wEspecie) {
    w << "and upper(maq.bdespecie) = ";
    w.Literal(UpperCase(FParametroTroca ? FParametroTroca->GetsESPECIE() : std::string())) << " ";
  }
  if (wSerie) {
    w << "and upper(maq.bdserie) = ";
    w.Literal(UpperCase(FParametroTroca ? FParametroTroca->GetsSERIE() : std::string())) << " ";
  }
  return w << ") ";
}

TTextoSQL TDadosScriptRedZPadrao::ExisteNaSelecao() const {
  TTextoSQL w("exists (select first 1 redz.bdserie, redz.bdespecie from (");
  return w << ConsultaFiltrada()
           << ") redz where redz.bdcodemp = redzaux.bdcodemp and redz.bdchave  = redzaux.bdchave )";
}

TTextoSQL TDadosScriptRedZPadrao::AliqVarCFOP() const {
  TTextoSQL w;
  if (!Trim(FAliqICMSVARCFOP.Texto()).empty())
    w << FAliqICMSVARCFOP;
  else if (AliqFiltro() > Currency())
    w << AliqFiltro();
  return w;
}

TTextoSQL TDadosScriptRedZPadrao::NovaOrdemVarCFOP(TTextoSQL::TTrecho prApelido, TTextoSQL::TTrecho prChave) const {
  // The row the pointer stands on, while it still exists (a row listed in the work table).
  TTextoSQL wAtual("(select atual.bdaliqicms from OKA_EMP_TREDZVARCFOP atual where atual.bdcodemp = ");
  wAtual << prApelido << ".bdcodemp and atual.bdchave = " << prApelido << "." << prChave
         << " and atual.bdordemvarcfop = " << prApelido << ".bdordemvarcfop)";
  TTextoSQL w(" set ");
  w << prApelido << ".bdordemvarcfop = (coalesce((select first 1 varcfop.bdordemvarcfop from OKA_EMP_TREDZVARCFOP "
                    "varcfop where varcfop.bdcodemp = "
    << prApelido << ".bdcodemp and varcfop.bdchave = " << prApelido << "." << prChave
    << " and varcfop.bdordemvarcfop <> " << prApelido << ".bdordemvarcfop "
    << "and not exists (select 1 from TMP_OKA_EMP_TREDZVARCFOP_TROCA velha where velha.BDCODEMP = varcfop.BDCODEMP "
       "and velha.BDCHAVE = varcfop.BDCHAVE and velha.BDORDEMVARCFOP = varcfop.BDORDEMVARCFOP) "
    << "order by (case when varcfop.bdaliqicms = " << wAtual << " then 0 ";
  if (const TTextoSQL a = AliqVarCFOP(); !a.Vazio()) w << "when varcfop.bdaliqicms = " << a << " then 1 ";
  w << "else 2 end), varcfop.BDORDEMVARCFOP desc), " << prApelido << ".bdordemvarcfop)) ";
  return w;
}

TTextoSQL TDadosScriptRedZPadrao::PonteiroDeLinhaVelha(TTextoSQL::TTrecho prApelido,
                                                       TTextoSQL::TTrecho prChave) const {
  TTextoSQL w(" and (not exists (select 1 from OKA_EMP_TREDZVARCFOP atual where atual.bdcodemp = ");
  w << prApelido << ".bdcodemp and atual.bdchave = " << prApelido << "." << prChave
    << " and atual.bdordemvarcfop = " << prApelido << ".bdordemvarcfop) "
    << "or exists (select 1 from TMP_OKA_EMP_TREDZVARCFOP_TROCA velha where velha.BDCODEMP = " << prApelido
    << ".bdcodemp and velha.BDCHAVE = " << prApelido << "." << prChave << " and velha.BDORDEMVARCFOP = "
    << prApelido << ".bdordemvarcfop)) ";
  return w;
}

void TDadosScriptRedZPadrao::Acrescenta(const TTextoSQL& prSQL) {
  if (FSLSql) {
    FSLSql->Clear();
    FSLSql->Add(prSQL.Texto());
  }
  if (FListaSqlTroca) FListaSqlTroca->Add(prSQL.Texto());
}

// ---- status rows of a nature change

void TDadosScriptRedZPadrao::SetStatusTrocaCFOP() {
  if (FCodNat.empty() || !FStatus) return;
  const int F = GetCFOPFiltro();
  const std::string L = GetCFOPFiltroF11();
  const char wGrupo = FCodNat[0];
  bool wCruza = F > 0 && std::to_string(F)[0] != wGrupo;
  if (!wCruza) {
    size_t i = 0;
    while (!wCruza && i <= L.size()) {
      const size_t wFim = std::min(L.find(',', i), L.size());
      const std::string e = Trim(L.substr(i, wFim - i));
      if (!e.empty() && e[0] != wGrupo) wCruza = true;
      i = wFim + 1;
    }
  }
  if (!wCruza) return;
  // The run's selection over the reading table: its "redz." prefixes go (the status statement reads
  // the reading table itself), its nature condition goes (the nature is about to change), and its
  // conditions on the by-CFOP rows move into the by-CFOP join below, the only place that alias
  // exists.
  TTextoSQL W = fRemoveCODNAT(TrocaForaDeLiterais(WhereComoAnd(FWhereSql), "redz.", ""));
  const TTextoSQL wVarCfop = SeparaCondicoesVarCFOP(W);
  TTextoSQL w(" (bdcodemp = ");
  w << Empresa() << ") " << W << " ";
  w << "and (bdchave in ( select redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux " << JuncaoMaquina();
  w << "join OKA_EMP_TREDZVARCFOP varcfop on (varcfop.bdcodemp = redzaux.bdcodemp and varcfop.bdchave = "
       "redzaux.bdchave ";
  if (AliqFiltro() > Currency()) w << " and varcfop.bdaliqicms = " << AliqFiltro();
  w << wVarCfop << FiltroNatureza(F, "varcfop") << ") ";
  w << "where " << ExisteNaSelecao() << ")) ";
  TStringList wLista;
  FStatus->GetScriptInsert(wLista, std::to_string(F), FCodNat, w, 4, 0, 0);
  for (int i = 0; i < wLista.Count(); ++i)
    if (FListaSqlTroca) FListaSqlTroca->Add(wLista[i]);
}

// ---- maintenance of the by-CFOP rows

void TDadosScriptRedZPadrao::SetScriptDeleteVariasCFOPNaoContabilizadas(const std::string& /*prAliqC490*/) {
  if (FAliqICMS.Vazio() && FCodNat.empty()) return;
  const int F = GetCFOPFiltro();
  const bool wAliqVarCfop = !Trim(FAliqICMSVARCFOP.Texto()).empty();
  if (F == 0 && !wAliqVarCfop && JuncaoMaquina().Vazio()) return;
  TTextoSQL w("delete from OKA_EMP_TREDZVARCFOP varcfop where bdcodemp = ");
  w << Empresa() << " " << ChaveEntre("varcfop");
  if (F > 0) {
    w << " and (bdcodnat in (" << F;
    if (CodNatLancacao() > 0) w << ", " << CodNatLancacao();
    w << ")) ";
  }
  if (wAliqVarCfop)
    w << " and varcfop.bdaliqicms = " << FAliqICMSVARCFOP << " ";
  else if (AliqFiltro() > Currency())
    w << " and varcfop.bdaliqicms = " << AliqFiltro() << " ";
  w << " and bdchave in (select redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux " << JuncaoMaquina()
    << "where " << ExisteNaSelecao() << ")";
  Acrescenta(w);
}

TTextoSQL TDadosScriptRedZPadrao::GetFiltroAlteraOrdemVarCFOPOnline() {
  TTextoSQL w;
  if (FAliqICMS.Vazio() && FCodNat.empty()) return w;
  const TTextoSQL W = TrocaForaDeLiterais(WhereComoAnd(FWhereSql), "c470.BDCODNAT", "varcfop.BDCODNAT");
  w << "where tol.bdcodemp = " << Empresa() << " and  tol.bdchavecfop in (select redzaux.bdchave from ("
    << "select redz.bdcodemp, redz.bdchave, redz.bdordemmaq from OKA_EMP_TREDZ redz left outer join "
       "OKA_EMP_TREDZVARCFOP VARCFOP on (VARCFOP.BDCODEMP = REDZ.BDCODEMP and VARCFOP.BDCHAVE = REDZ.BDCHAVE) "
       "where redz.bdcodemp = "
    << Empresa() << " " << W << " ) redzaux " << JuncaoMaquina() << "where " << ExisteNaSelecao() << ")";
  return w;
}

void TDadosScriptRedZPadrao::SetScriptAlteraOrdemVarCFOPOnline() {
  if (FAliqICMS.Vazio() && FCodNat.empty()) return;
  TTextoSQL w("update TOL_OKA_EMP_TREDZVARCFOP tol ");
  w << NovaOrdemVarCFOP("tol", "bdchavecfop") << GetFiltroAlteraOrdemVarCFOPOnline()
    << PonteiroDeLinhaVelha("tol", "bdchavecfop");
  Acrescenta(w);
}

void TDadosScriptRedZPadrao::SetScriptAlteraOrdemVarCFOPCentroDeCusto() {
  if (FAliqICMS.Vazio() && FCodNat.empty()) return;
  TTextoSQL w("update OKA_EMP_TMOVCCREDZ cc ");
  w << NovaOrdemVarCFOP("cc", "bdchave") << "where bdcodemp = " << Empresa()
    << " and  bdchave in (select redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux " << JuncaoMaquina()
    << "where " << ExisteNaSelecao() << ")" << PonteiroDeLinhaVelha("cc", "bdchave");
  Acrescenta(w);
}

void TDadosScriptRedZPadrao::SetScriptDeleteVarCFOPRegAntigoContabilizado() {
  TTextoSQL w("delete from OKA_EMP_TREDZVARCFOP vCFOP where vCFOP.BDCODEMP = ");
  w << Empresa() << " " << ChaveEntre("vCFOP")
    << " and (exists(select * from TMP_OKA_EMP_TREDZVARCFOP_TROCA tmp where tmp.BDCODEMP = vCFOP.BDCODEMP "
       "and tmp.BDCHAVE = vCFOP.BDCHAVE and tmp.BDORDEMVARCFOP = vCFOP.BDORDEMVARCFOP));";
  Acrescenta(w);
}

void TDadosScriptRedZPadrao::SetScriptAtualizaCapaReducaoZ() {
  if (FAliqICMS.Vazio() && FCodNat.empty()) return;
  // A total without items of its code is 0, as the reading screen keeps it, not null.
  auto wSoma = [](TTextoSQL& w, TTextoSQL::TTrecho prCST) {
    w << "coalesce((select SUM(BDVLRTOTPRO) BDVLRTOTPRO from OKA_EMP_TITEMDOCECF i where i.bdcodemp = "
         "redzaux.bdcodemp and i.bdchave = redzaux.bdchave and i.bdcodcsticms = "
      << prCST << " ), 0)";
  };
  TTextoSQL w("update OKA_EMP_TREDZ redzaux set redzaux.BDISENTASICMS = ");
  wSoma(w, "5");
  w << ", redzaux.BDSTICMS = ";
  wSoma(w, "9");
  w << ", redzaux.BDNAOINCIDICMS = ";
  wSoma(w, "6");
  w << " where bdcodemp = " << Empresa() << " " << ChaveEntre("redzaux") << "and bdchave in(select redzaux.bdchave from ("
    << DerivadaLeituras() << ") redzaux " << JuncaoMaquina() << "where " << ExisteNaSelecao() << ")";
  Acrescenta(w);
}

TTextoSQL TDadosScriptRedZPadrao::WhereUpdateVarCFOP() const {
  const int F = GetCFOPFiltro();
  TTextoSQL w("where varCfop.bdcodemp = ");
  w << Empresa() << " " << ChaveEntre("varCfop");
  if (AliqFiltro() > Currency()) w << " and varcfop.bdaliqicms = " << AliqFiltro();
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetCONDPGTOFIL() >= 0)
    w << " and (varcfop.bdCONDPGTO = " << (FParametroTroca ? FParametroTroca->GetiCONDPGTOFIL() : 0) << ") ";
  if (F > 0 || !GetCFOPFiltroF11().empty()) w << FiltroNatureza(F, "VARCFOP");
  w << " and exists (select redzaux.bdcodemp, redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux "
    << JuncaoMaquina() << "where redzaux.bdcodemp = varCfop.bdcodemp and redzaux.bdchave = varCfop.bdchave and "
    << ExisteNaSelecao();
  if (AliqFiltro() > Currency())
    w << " and (exists(select bdchave from OKA_EMP_TREDZVARCFOP cfopaliq where cfopaliq.bdcodemp = redzaux.bdcodemp "
         "and cfopaliq.bdchave = redzaux.bdchave and cfopaliq.bdaliqicms = "
      << AliqFiltro() << ")) ";
  return w << ")";
}

void TDadosScriptRedZPadrao::SetScriptRedZPISCOFVarCFOP(bool prC425) {
  const bool N = !FCodNat.empty() && prC425 && !FGERAC490;
  if (FVlrPIS.Vazio() && FVlrCofins.Vazio() && !N) return;
  // The reading's total goes on its lowest-numbered row among those this statement updates, so it
  // never lands on a row the filters leave out (where it would be lost); the others get 0.
  const TTextoSQL wWhere = WhereUpdateVarCFOP();
  auto wPrimeira = [&](TTextoSQL& w, TTextoSQL::TTrecho prColuna, TTextoSQL::TTrecho prColunaFonte) {
    w << " VARCFOP." << prColuna
      << " = (case when VARCFOP.BDORDEMVARCFOP = (select first 1 c.bdordemvarcfop from OKA_EMP_TREDZVARCFOP c "
         "where c.BDCODEMP = VARCFOP.BDCODEMP and c.bdchave = varcfop.bdchave and exists (select 1 from "
         "OKA_EMP_TREDZVARCFOP varCfop "
      << wWhere << " and varCfop.bdordemvarcfop = c.bdordemvarcfop) order by c.bdordemvarcfop) then (";
    if (!prC425) {
      w << " select coalesce(sum(coalesce(C470." << prColunaFonte
        << ",0)), 0) from oka_emp_titemdocecf C470 where C470.BDCODEMP = VARCFOP.BDCODEMP and C470.BDCHAVE = "
           "VARCFOP.BDCHAVE ";
    } else {
      w << " (select coalesce(sum(coalesce(c425." << prColunaFonte
        << ",0)),0) from oka_emp_tredzc425 c425 where c425.bdcodemp = varcfop.bdcodemp and c425.bdchave = "
           "varcfop.bdchave) + (select coalesce(sum(coalesce(c425a."
        << prColunaFonte
        << ",0)),0) from oka_emp_tredzc425aliq c425a where c425a.bdcodemp = varcfop.bdcodemp and c425a.bdchave = "
           "varcfop.bdchave) + (select coalesce(sum(coalesce(c425ai."
        << prColunaFonte
        << ",0)),0) from oka_emp_tredzc425aliqiss c425ai where c425ai.bdcodemp = varcfop.bdcodemp and "
           "c425ai.bdchave = varcfop.bdchave) ";
    }
    w << ") else 0 end) ";
  };
  TTextoSQL w("update OKA_EMP_TREDZVARCFOP varCfop set ");
  bool wAntes = false;
  if (N) {
    w << "varCfop.bdcodnat = " << CodNatNumero();
    wAntes = true;
  }
  if (!FVlrPIS.Vazio()) {
    if (wAntes) w << ", ";
    wPrimeira(w, "BDVLRPIS", "bdvlrpis");
    wAntes = true;
  }
  if (!FVlrCofins.Vazio()) {
    if (wAntes) w << ", ";
    wPrimeira(w, "BDVLRCOFINS", "bdvlrcofins");
  }
  w << wWhere;
  Acrescenta(w);
}

// ---- the by-CFOP rows alone

void TDadosScriptRedZVarCFOP::SetScriptRedZVarCFOP() {
  FAplicouChave = false;
  if (FCodNat.empty()) return;
  SetStatusTrocaCFOP();
  TTextoSQL w("update OKA_EMP_TREDZVARCFOP varCfop set varCfop.bdcodnat = ");
  w << CodNatNumero() << " " << WhereUpdateVarCFOP();
  FAplicouChave = true;
  Acrescenta(w);
}

// ---- profile A

void TDadosScriptRedZPerfilA::InicializaVariavies() {
  TDadosScriptRedZPadrao::InicializaVariavies();
  FAliqICMSNova470 = TTextoSQL();
}

// ---- profile B

void TDadosScriptRedZPerfilB::InicializaVariavies() {
  TDadosScriptRedZPadrao::InicializaVariavies();
  FAliqICMSVARALIQ = TTextoSQL();
  FAliqICMSC490 = TTextoSQL();
}

}  // namespace escrita
