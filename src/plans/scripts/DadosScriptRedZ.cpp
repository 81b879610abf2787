#include "plans/scripts/DadosScriptRedZ.h"

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "plans/scripts/DadosScriptSimplesNacional.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/scripts/uParametroFiltroTroca.h"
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

TTextoSQL TDadosScriptRedZPadrao::JuncaoMaquina() const { return GetJuncaoMaquinaRedZ("redzaux", FParametroTroca); }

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

void TDadosScriptRedZPadrao::RegistraVarCFOPAntigas(const TTextoSQL& prSelect) {
  const int F = GetCFOPFiltro();
  TTextoSQL r("insert into TMP_OKA_EMP_TREDZVARCFOP_TROCA (BDCODEMP, BDCHAVE, BDORDEMVARCFOP) select vz.BDCODEMP, "
              "vz.BDCHAVE, vz.BDORDEMVARCFOP from OKA_EMP_TREDZVARCFOP vz where vz.bdcodemp = ");
  r << Empresa() << " " << ChaveEntre("vz");
  if (F > 0) {
    r << " and ((vz.BDCODNAT = " << F << ")";
    if (CodNatLancacao() > 0) r << " or (vz.BDCODNAT = " << CodNatLancacao() << ")";
    r << ") ";
  }
  r << " and (exists(select x.BDCODEMP, x.BDCHAVE from ( " << prSelect
    << " ) x where x.BDCODEMP = vz.BDCODEMP and x.BDCHAVE = vz.BDCHAVE group by x.BDCODEMP, x.BDCHAVE )) ";
  Acrescenta(r);
}

void TDadosScriptRedZPadrao::Acrescenta(const TTextoSQL& prSQL) {
  if (FSLSql) {
    FSLSql->Clear();
    FSLSql->Add(prSQL.Texto());
  }
  if (FListaSqlTroca) FListaSqlTroca->Add(prSQL.Texto());
}

void TDadosScriptRedZPadrao::TiraCondicoesVarCFOP(TTextoSQL& prTexto) { SeparaCondicoesVarCFOP(prTexto); }

Currency TDadosScriptRedZPadrao::ValorLinha(const char* prColuna) const {
  TField* f = FDAOAcoesExistentes ? FDAOAcoesExistentes->FindField(prColuna) : nullptr;
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

TTextoSQL TDadosScriptRedZPadrao::CondicaoListaNCM(TTextoSQL::TTrecho prApelido) const {
  TTextoSQL w;
  TOKA_BASE_TPLANOACOESTROCA* A = FDAOAcoesExistentes;
  if (!A) return w;
  // The row filters by its list when it says so; a plan table without that column filters by the
  // list of a row that names no single NCM (as the item lines do).
  const TField* f = A->FindField("BDFILTRAF11NCM");
  const bool wPelaLista = f ? UpperCase(Trim(f->AsString())) == "TRUE" : A->GetNCMPROD() <= 0;
  if (!wPelaLista) return w;
  TTextoSQL n("select count(*) from OKA_BASE_TPLANOACOESTROCA_NCM where BDCODPLATROCA = ");
  n << A->GetCODPLATROCA() << " and BDCHAVE = " << A->GetCHAVE();
  if (A->Conexao().ValorSQL(n.Texto()).AsInteger() <= 0) return w;
  w << " and " << prApelido << ".bdcodprod in (SELECT prod.bdCODPROD FROM TMP_OKA_TPLANOTROCA_NCM_PROD prod WHERE "
    << "prod.bdCODPLATROCA = " << A->GetCODPLATROCA() << " AND prod.bdCHAVE = " << A->GetCHAVE()
    << " AND prod.BDCODEMP = " << Empresa();
  return w << CondicaoTipi("prod") << ") ";
}

TTextoSQL TDadosScriptRedZPadrao::CondicaoTipi(TTextoSQL::TTrecho prApelido) const {
  TTextoSQL w;
  if (!FDAOAcoesExistentes || FDAOAcoesExistentes->GetCODTIPI() <= 0) return w;
  const int wTipi = FParametroTroca && FParametroTroca->GetiCodEx() > 0 ? FParametroTroca->GetiCodEx()
                                                                         : FDAOAcoesExistentes->GetCODTIPI();
  w << " and coalesce(" << prApelido << ".bdcodtipi, 0) = " << wTipi;
  return w;
}

TTextoSQL TDadosScriptRedZPadrao::FiltroValor(const TTextoSQL& prColuna) const {
  TTextoSQL w;
  if (ValorLinha("BDVLRIGUALA") > Currency()) {
    w << " and " << prColuna << " = " << ValorLinha("BDVLRIGUALA") << " ";
  } else {
    if (ValorLinha("BDVLRMENORQUE") > Currency()) w << " and " << prColuna << " < " << ValorLinha("BDVLRMENORQUE") << " ";
    if (ValorLinha("BDVLRMAIORQUE") > Currency()) w << " and " << prColuna << " > " << ValorLinha("BDVLRMAIORQUE") << " ";
  }
  return w;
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
  // The rows are recorded as old ones, not deleted here: deleted before the new rows are inserted,
  // their numbers would be given to the new rows, and what still points at them by number (the run's
  // marks of the rows it matched, accounting links, cost-centre rows) would reach a new row, which
  // the deletion of the old rows then takes. They go with the old rows once the pointers moved.
  TTextoSQL w("insert into TMP_OKA_EMP_TREDZVARCFOP_TROCA (BDCODEMP, BDCHAVE, BDORDEMVARCFOP) select "
              "varcfop.bdcodemp, varcfop.bdchave, varcfop.bdordemvarcfop from OKA_EMP_TREDZVARCFOP varcfop where "
              "varcfop.bdcodemp = ");
  w << Empresa() << " " << ChaveEntre("varcfop");
  if (F > 0) {
    w << " and (varcfop.bdcodnat in (" << F;
    if (CodNatLancacao() > 0) w << ", " << CodNatLancacao();
    w << ")) ";
  }
  if (wAliqVarCfop)
    w << " and varcfop.bdaliqicms = " << FAliqICMSVARCFOP << " ";
  else if (AliqFiltro() > Currency())
    w << " and varcfop.bdaliqicms = " << AliqFiltro() << " ";
  w << " and varcfop.bdchave in (select redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux "
    << JuncaoMaquina() << "where " << ExisteNaSelecao() << ")";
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
  // The screen's conditions on the by-CFOP rows (value, payment condition): only the rows it selected.
  {
    TTextoSQL W = fRemoveCODNAT(TrocaForaDeLiterais(WhereComoAnd(FWhereSql), "redz.", ""));
    w << SeparaCondicoesVarCFOP(W);
  }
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
  // Rows recorded as old (replaced by this row's new ones) take no total: they are deleted next.
  TTextoSQL wWhere = WhereUpdateVarCFOP();
  wWhere << " and not exists (select 1 from TMP_OKA_EMP_TREDZVARCFOP_TROCA velha where velha.BDCODEMP = "
            "varCfop.BDCODEMP and velha.BDCHAVE = varCfop.BDCHAVE and velha.BDORDEMVARCFOP = varCfop.BDORDEMVARCFOP) ";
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

bool TDadosScriptRedZPerfilA::AplicaAcoesPISCofins() const {
  return FDAOAcoesExistentes && UpperCase(Trim(FDAOAcoesExistentes->GetAPLICAACOES())) == "TRUE";
}

TTextoSQL TDadosScriptRedZPerfilA::AliqLeituras() const {
  TTextoSQL w;
  if (!FAliqICMSNova470.Vazio())
    w << FAliqICMSNova470;
  else if (AliqFiltro() > Currency())
    w << AliqFiltro();
  return w;
}

TTextoSQL TDadosScriptRedZPerfilA::CondicaoLeituraAliq(const TTextoSQL& prAliq, TTextoSQL::TTrecho prApelido) const {
  TTextoSQL w;
  if (prAliq.Vazio()) return w;
  w << "and ((exists(select bdchave from OKA_EMP_TITEMDOCECF ecfaliq where ecfaliq.bdcodemp = " << prApelido
    << ".bdcodemp and ecfaliq.bdchave = " << prApelido << ".bdchave and ecfaliq.bdaliqicms = " << prAliq
    << ")) or (exists(select bdchave from OKA_EMP_TREDZVARALIQ cfopaliq where cfopaliq.bdcodemp = " << prApelido
    << ".bdcodemp and cfopaliq.bdchave = " << prApelido << ".bdchave and cfopaliq.bdaliqicms = " << prAliq << "))) ";
  return w;
}

void TDadosScriptRedZPerfilA::SetScriptRedZC470() {
  FAplicouChave = false;
  if (!FCodNat.empty()) SetStatusTrocaCFOP();
  // The assignments of the row's actions, in the order of the item columns.
  struct TColuna {
    TTextoSQL::TTrecho C;
    const TTextoSQL* E;
  };
  const TColuna cColunas[] = {
      {"item.bdcodcsticms = ", &FCodCSTICMS},  {"item.bdcodcstpis = ", &FCodCSTPIS},
      {"item.bdcodcstcof = ", &FCodCSTCOF},    {"item.bdaliqicms = ", &FAliqICMS},
      {"item.bdaliq_pis = ", &FAliqPIS},       {"item.bdaliq_cofins = ", &FAliqCofins},
      {"item.bdvl_bc_pis = ", &FVl_BC_PIS},    {"item.bdvl_bc_cofins = ", &FVl_BC_Cofins},
      {"item.bdvlrpis = ", &FVlrPIS},          {"item.bdvlrcofins = ", &FVlrCofins},
      {"item.bdcodnatrec = ", &FCodNatRec},    {"item.bdvlricms = ", &FVlrICMS},
      {"item.BDICMSEFETIVO = ", &FICMSEfetivo},
  };
  TTextoSQL wSet;
  for (const TColuna& c : cColunas)
    if (!c.E->Vazio()) {
      if (!wSet.Vazio()) wSet << ", ";
      wSet << c.C << *c.E;
    }
  if (!FCodNat.empty()) {
    if (!wSet.Vazio()) wSet << ", ";
    wSet << "item.bdcodnat = " << CodNatNumero();
  }
  if (!FICMSMonofasico.Vazio()) {
    if (!wSet.Vazio()) wSet << ", ";
    wSet << "item.BDICMSMONOFASICO = " << FICMSMonofasico;
  }
  if (wSet.Vazio()) return;
  TOKA_BASE_TPLANOACOESTROCA* A = FDAOAcoesExistentes;
  const int F = GetCFOPFiltro();
  TTextoSQL w("update OKA_EMP_TITEMDOCECF item set ");
  w << wSet << " where item.bdcodemp = " << Empresa() << " " << ChaveEntre("item");
  if (AplicaAcoesPISCofins()) w << "and (item.bdvlrpis > 0 or item.bdvlrcofins > 0) ";
  if (F >= 1 || !GetCFOPFiltroF11().empty()) w << FiltroNatureza(F, "item");
  if (A && A->GetCODCEST() > 0)
    w << " AND item.BDCODPROD IN (SELECT PROD.BDCODPROD FROM TCADPRO_VINC PROD WHERE PROD.BDCODEMP = " << Empresa()
      << " AND PROD.BDCODCEST = " << A->GetCODCEST() << ") ";
  if (A && A->GetNCMPROD() > 0) {
    TTextoSQL n;
    n.Literal(std::to_string(A->GetNCMPROD()));
    w << " AND item.BDCODPROD IN (SELECT PROD.BDCODPROD FROM TCADPRO_VINC PROD WHERE PROD.BDCODEMP = " << Empresa()
      << " AND PROD.BDNCMPROD = " << n << CondicaoTipi("PROD") << ") ";
  }
  w << CondicaoListaNCM("item");
  // The row's rate filter holds for the items too, as for the rebuilt rows: an item of another rate
  // of the same reading keeps its values.
  if (AliqFiltro() > Currency()) w << "and item.bdaliqicms = " << AliqFiltro() << " ";
  if (A && A->GetCODPROD() > 0 && FParametroTroca) w << "and item.bdcodprod = " << FParametroTroca->GetiCODPROD() << " ";
  if (A && FParametroTroca) {
    if (A->GetCODCSTICMSSAIFIL() > 0) w << "and item.bdcodcsticms = " << FParametroTroca->GetiCODCSTICMSSAIFIL() << " ";
    if (A->GetCODCSTPISSAIFIL() > 0) w << "and item.bdcodcstpis = " << FParametroTroca->GetiCODCSTPISSAIFIL() << " ";
    if (A->GetCODCSTCOFSAIFIL() > 0) w << "and item.bdcodcstcof = " << FParametroTroca->GetiCODCSTCOFSAIFIL() << " ";
  }
  if (A) {
    auto wValor = [&](const char* prColuna) {
      TField* f = A->FindField(prColuna);
      return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    if (wValor("BDVLRIGUALA") > Currency()) {
      w << "and item.bdVLRTOTPRO = " << wValor("BDVLRIGUALA") << " ";
    } else {
      if (wValor("BDVLRMENORQUE") > Currency()) w << "and item.bdVLRTOTPRO < " << wValor("BDVLRMENORQUE") << " ";
      if (wValor("BDVLRMAIORQUE") > Currency()) w << "and item.bdVLRTOTPRO > " << wValor("BDVLRMAIORQUE") << " ";
    }
  }
  w << "and exists (select redzaux.bdcodemp, redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux "
    << JuncaoMaquina()
    << "join OKA_EMP_TDOCECF c460 on (c460.bdcodemp = redzaux.bdcodemp and c460.bdchave = redzaux.bdchave and "
       "c460.bdordemdocecf = item.bdordemdocecf ) ";
  // The participant of the item's document: the row's participant kind or list, and those chosen
  // on the screen (texts of the builder base, typed there).
  const std::string wTerceiro = GetSQLTERFiltroF11();
  TTextoSQL wResto("where redzaux.bdcodemp = item.bdcodemp and redzaux.bdchave = item.bdchave and ");
  TTextoSQL wFim;
  wFim << ExisteNaSelecao() << " ";
  if (AliqFiltro() > Currency()) {
    TTextoSQL a;
    a << AliqFiltro();
    wFim << CondicaoLeituraAliq(a, "item");
  }
  wFim << ")";
  std::string wTexto = w.Texto() + GetJoinsParticipante("c460") + wResto.Texto();
  if (!wTerceiro.empty()) wTexto += " " + wTerceiro + " and ";
  wTexto += wFim.Texto();
  if (FSLSql) {
    FSLSql->Clear();
    FSLSql->Add(wTexto);
  }
  if (FListaSqlTroca) FListaSqlTroca->Add(wTexto);
  FAplicouChave = true;

  FAliqICMSNova470 = FAliqICMS;
  SetScriptRedZAtualizaC460();
  SetScriptDeleteVariasAliquotasICMS();
  SetScriptInsertVariasAliquotasICMS();
  SetScriptDeleteVariasCFOPNaoContabilizadas("");
  SetScriptInsertVariasCFOP();
  SetScriptRedZPISCOFVarCFOP(false);
  SetScriptAlteraOrdemVarCFOPOnline();
  SetScriptAlteraOrdemVarCFOPCentroDeCusto();
  SetScriptDeleteVarCFOPRegAntigoContabilizado();
  SetScriptAtualizaCapaReducaoZ();
}

void TDadosScriptRedZPerfilA::SetScriptRedZAtualizaC460() {
  if (FVlrPIS.Vazio() && FVlrCofins.Vazio()) return;
  TTextoSQL w("update OKA_EMP_TDOCECF doc set doc.bdvalpis = (select coalesce(sum(item.bdvlrpis), 0) bdvlrpis from "
              "oka_emp_titemdocecf item where item.bdcodemp = doc.bdcodemp and item.bdchave = doc.bdchave and "
              "item.bdordemdocecf = doc.bdordemdocecf group by item.bdcodemp, item.bdchave, item.bdordemdocecf), "
              "doc.bdvalcofins = (select coalesce(sum(item.bdvlrcofins), 0) bdvlrpis from oka_emp_titemdocecf item "
              "where item.bdcodemp = doc.bdcodemp and item.bdchave = doc.bdchave and item.bdordemdocecf = "
              "doc.bdordemdocecf group by item.bdcodemp, item.bdchave, item.bdordemdocecf) where doc.bdcodemp = ");
  w << Empresa() << " " << ChaveEntre("doc");
  if (AplicaAcoesPISCofins()) w << "and (bdvalpis > 0 and bdvalcofins > 0) ";
  if (FDAOAcoesExistentes)
    w << " AND ((SELECT BDVALID FROM SP_FILTRA_PART_TROCA_PLANO(" << FDAOAcoesExistentes->GetCODPLATROCA() << ", "
      << FDAOAcoesExistentes->GetCHAVE() << ", DOC.BDCODTER)) = 'TRUE') ";
  w << "and exists (select redzaux.bdcodemp, redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux "
    << JuncaoMaquina() << "where redzaux.bdcodemp = doc.bdcodemp and redzaux.bdchave = doc.bdchave and "
    << ExisteNaSelecao() << " " << CondicaoLeituraAliq(AliqLeituras(), "redzaux") << ")";
  Acrescenta(w);
}

void TDadosScriptRedZPerfilA::SetScriptDeleteVariasAliquotasICMS() {
  if (FAliqICMS.Vazio()) return;
  TTextoSQL w("delete from OKA_EMP_TREDZVARALIQ where bdcodemp = ");
  w << Empresa() << " " << ChaveEntre("OKA_EMP_TREDZVARALIQ")
    << " and bdchave in (select redzaux.bdchave from (select redzaux.bdcodemp, redzaux.bdchave from ("
    << DerivadaLeituras() << ") redzaux " << JuncaoMaquina() << ") redzaux where " << ExisteNaSelecao() << " "
    << CondicaoLeituraAliq(AliqLeituras(), "redzaux") << ")";
  Acrescenta(w);
}

void TDadosScriptRedZPerfilA::SetScriptInsertVariasAliquotasICMS() {
  if (FAliqICMS.Vazio()) return;
  TTextoSQL w("insert into OKA_EMP_TREDZVARALIQ(bdcodemp, bdchave, bdordemicms, bdaliqicms, bdbaseicms, "
              "bdbaseredicms, bdvlricms) select item.bdcodemp, item.bdchave, null bdordemicms, item.bdaliqicms, "
              "coalesce(sum(item.bdvlrtotpro), 0) bdbaseicms, coalesce(sum(item.bdvlrtotpro), 0) bdbaseredicms, "
              "cast(coalesce(sum(item.bdvlrtotpro), 0) * (item.bdaliqicms / 100.00) as numeric(15, 2)) bdvlricms "
              "from OKA_EMP_TITEMDOCECF item where bdcodemp = ");
  w << Empresa() << " " << ChaveEntre("item")
    << " and bdaliqicms <> 0 and exists (select redzaux.bdcodemp, redzaux.bdchave from (" << DerivadaLeituras()
    << ") redzaux " << JuncaoMaquina()
    << "where redzaux.bdcodemp = item.bdcodemp and redzaux.bdchave = item.bdchave and " << ExisteNaSelecao() << " "
    << CondicaoLeituraAliq(AliqLeituras(), "redzaux") << ") group by item.bdcodemp, item.bdchave, item.bdaliqicms ";
  Acrescenta(w);
}

void TDadosScriptRedZPerfilA::CamposIsentasOutras(TTextoSQL& prIsentas, TTextoSQL& prOutras, bool prAliqZerada) const {
  const TTextoSQL S(prAliqZerada ? TTextoSQL(" (coalesce(sum(ITEM.BDVLRTOTPRO), 0)) ")
                                 : TTextoSQL(" ((coalesce(sum(item.BDVLRTOTPRO), 0) /*BDVLRCONTAB*/) - (case when "
                                             "coalesce(item.BDALIQICMS, 0) > 0 then coalesce(sum(item.BDVLRTOTPRO), 0) "
                                             "else 0 end /*BDBASEICMS*/)) "));
  const int wAcao = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetLANCAREMICMSACAO() : 0;
  const bool wOutras = FDAOEmpresaSQL && TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "bdLANBCICMSISEOUT") != 0;
  prIsentas = TTextoSQL();
  prOutras = TTextoSQL();
  // Posted in exempt (1) or in other (2): the untaxed part goes there (a taxed group's whole total
  // there would count its base twice).
  if (wAcao == 1) {
    prIsentas << S << "BDISENTASICMS, ";
    prOutras << " 0 BDOUTRASICMS, ";
  } else if (wAcao == 2) {
    prIsentas << " 0 BDISENTASICMS, ";
    prOutras << S << "BDOUTRASICMS, ";
  } else if (wOutras) {
    // No posting action, or one these rows do not know: the untaxed part by the company's rule.
    prIsentas << " 0 BDISENTASICMS, ";
    prOutras << S << "BDOUTRASICMS, ";
  } else {
    prIsentas << S << "BDISENTASICMS, ";
    prOutras << " 0 BDOUTRASICMS, ";
  }
}

void TDadosScriptRedZPerfilA::SetCamposIsentasOutrasICMS(std::string& prSqlIsentasICMS, std::string& prSqlOutrasICMS,
                                                         bool prAliqZerada) {
  TTextoSQL i, o;
  CamposIsentasOutras(i, o, prAliqZerada);
  prSqlIsentasICMS = i.Texto();
  prSqlOutrasICMS = o.Texto();
}

TTextoSQL TDadosScriptRedZPerfilA::FiltrosItemPasso0() const {
  TOKA_BASE_TPLANOACOESTROCA* A = FDAOAcoesExistentes;
  TTextoSQL w;
  if (!A) return w;
  auto wE = [&] {
    if (!w.Vazio()) w << " and ";
  };
  if (A->GetNCMPROD() > 0) {
    wE();
    w << "(coalesce(prod.BDNCMPROD, '') = ";
    w.Literal(std::to_string(A->GetNCMPROD())) << CondicaoTipi("prod") << ")";
  }
  // The products under the row's NCM list: the items the item update changed.
  if (TTextoSQL l = CondicaoListaNCM("item"); !l.Vazio()) {
    wE();
    w << "(1 = 1 " << l << ")";
  }
  if (A->GetCODCEST() > 0) {
    wE();
    w << "(coalesce(prod.BDCODCEST, 0) = " << A->GetCODCEST() << ")";
  }
  if (AliqFiltro() > Currency()) {
    wE();
    w << "(coalesce(ITEM.BDALIQICMS, 0) = " << AliqFiltro() << ")";
  }
  return w;
}

TTextoSQL TDadosScriptRedZPerfilA::PassoVarCFOP(int prPasso, int prChave, bool prFiltroCfop, bool prInsert) {
  TOKA_BASE_TPLANOACOESTROCA* A = FDAOAcoesExistentes;
  const bool p0 = prPasso == 0;
  const int F = GetCFOPFiltro();
  TTextoSQL w("select item.bdcodemp, item.bdchave, null bdordemvarcfop, item.bdcodnat, (select first 1 BDCODTER "
              "from oka_emp_tredzvarcfop where bdcodemp = item.bdcodemp and bdchave = item.bdchave and bdcodter is "
              "not null) BDCODTER, (select first 1 BDCONDPGTO from oka_emp_tredzvarcfop where bdcodemp = "
              "item.bdcodemp and bdchave = item.bdchave) BDCONDPGTO, coalesce(sum(item.bdvlrtotpro), 0) BDVLRCONTAB, "
              "0 bdredbcicms, ");
  if (p0 && A && A->GetBCICMSACAO() == 1)
    w << " 0 BDBASEICMS, ";
  else
    w << "case when coalesce(item.bdaliqicms, 0) > 0 then coalesce(sum(item.bdvlrtotpro), 0) else 0 end BDBASEICMS, ";
  const bool wAliqZerada = p0 && A && A->GetALIQICMSACAO() == 3;
  if (wAliqZerada)
    w << "0 bdaliqicms, ";
  else
    w << "coalesce(item.bdaliqicms,0) bdaliqicms, ";
  if (p0 && A && A->GetVALORICMSACAO() == 1)
    w << "0 BDVLRCIMS, ";
  else
    w << "cast(SUM(item.bdvlricms) as numeric(15, 2)) bdvlrcims, ";
  TTextoSQL wIsentas, wOutras;
  CamposIsentasOutras(wIsentas, wOutras, wAliqZerada);
  w << wIsentas << wOutras << "null bdbasest, null bdaliqst, null bdvlrst "
    << "from OKA_EMP_TITEMDOCECF item left outer join TCADPRO_VINC prod on (prod.BDCODEMP = item.BDCODEMP and "
       "prod.BDCODPROD = item.BDCODPROD) where (item.BDCODEMP = "
    << Empresa() << ")  " << ChaveEntre("item");
  // Pass 1 takes every item pass 0 leaves out, so none is lost from the rebuilt rows.
  if (const TTextoSQL c = FiltrosItemPasso0(); !c.Vazio()) {
    if (p0)
      w << " and (" << c << ") ";
    else  // an unknown (null) test counts as outside pass 0
      w << " and (case when (" << c << ") then 1 else 0 end) = 0 ";
  }
  if (prChave > 0) w << " and item.bdCHAVE = " << prChave << " ";
  if (prInsert && F > 0) {
    w << " and (item.bdcodnat in (" << F;
    if (CodNatLancacao() > 0) w << ", " << CodNatLancacao();
    w << ")) ";
  } else if (prFiltroCfop && F > 0) {
    w << " and item.bdcodnat = " << F << " ";
  }
  w << " and exists ( select redzaux.bdcodemp, redzaux.bdchave from (" << DerivadaLeituras() << ") redzaux "
    << JuncaoMaquina() << "where redzaux.bdcodemp = item.bdcodemp and redzaux.bdchave = item.bdchave and "
    << ExisteNaSelecao() << " ";
  // The readings of the new rate once the items took it (by the filter's rate, which the items no
  // longer have, the readings would lose their rows); of the filter's rate otherwise.
  w << CondicaoLeituraAliq(AliqLeituras(), "redzaux");
  w << ") group by item.bdcodemp, item.bdchave, item.bdaliqicms, item.bdcodnat ";
  return w;
}

TTextoSQL TDadosScriptRedZPerfilA::SelectInsertVariasCFOP(int prChave, bool prFiltroCfop, bool prInsert) {
  TTextoSQL w(" select BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCODTER, BDCONDPGTO, SUM(BDVLRCONTAB) as "
              "BDVLRCONTAB, SUM(BDREDBCICMS) as BDREDBCICMS, SUM(BDBASEICMS) as BDBASEICMS, BDALIQICMS, "
              "SUM(BDVLRCIMS) as BDVLRCIMS, SUM(BDISENTASICMS) as BDISENTASICMS, SUM(BDOUTRASICMS) as BDOUTRASICMS, "
              "BDBASEST, BDALIQST, BDVLRST from ( ");
  w << PassoVarCFOP(0, prChave, prFiltroCfop, prInsert);
  if (!FiltrosItemPasso0().Vazio()) w << " union all " << PassoVarCFOP(1, prChave, prFiltroCfop, prInsert);
  w << " ) group by BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCODTER, BDCONDPGTO, BDALIQICMS, BDBASEST, "
       "BDALIQST, BDVLRST ";
  return w;
}

std::string TDadosScriptRedZPerfilA::GetSelectInsertVariasCFOP(const std::string& prChave, bool prFiltroCfop,
                                                               bool prInsert) {
  return SelectInsertVariasCFOP(StrToIntDef(Trim(prChave), 0), prFiltroCfop, prInsert).Texto();
}

void TDadosScriptRedZPerfilA::SetScriptInsertVariasCFOP() {
  TDadosScriptRedZPadrao::SetScriptInsertVariasCFOP();
  if (FAliqICMS.Vazio() && FCodNat.empty()) return;
  const TTextoSQL wSelect = SelectInsertVariasCFOP(0, false, true);
  RegistraVarCFOPAntigas(wSelect);
  TTextoSQL i("insert into OKA_EMP_TREDZVARCFOP(bdcodemp, bdchave, bdordemvarcfop, bdcodnat,BDCODTER, bdcondpgto, "
              "bdvlrcontab, bdredbcicms, bdbaseicms, bdaliqicms, bdvlricms, bdisentasicms, bdoutrasicms, bdbasest, "
              "bdaliqst, bdvlrst) ");
  i << wSelect;
  Acrescenta(i);
}

// ---- profile B

void TDadosScriptRedZPerfilB::InicializaVariavies() {
  TDadosScriptRedZPadrao::InicializaVariavies();
  FAliqICMSVARALIQ = TTextoSQL();
  FAliqICMSC490 = TTextoSQL();
  FInicioLinha = FListaSqlTroca ? FListaSqlTroca->Count() : -1;
}

// ---- Simples Nacional bases of the readings

void TDadosScriptRedZPadrao::SetBasesSimplesNacional() {
  // Only a company enrolled in Simples Nacional (federal classification 1 or 2) keeps base rows: one
  // of classification 3, or none, has nothing to rebuild and no configuration to miss.
  const int wEnquadramento = FDAOEmpresaSQL ? TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODENQFED") : 0;
  if (wEnquadramento != 1 && wEnquadramento != 2) return;
  if (FCodNat.empty() && FAliqICMS.Vazio()) return;
  if (!FDadosScriptSimplesNacional) {
    FDadosScriptSimplesNacional = new TDadosScriptSimplesNacional(this, FDAOEmpresaSQL);
    TDadosScriptSimplesNacional& n = *FDadosScriptSimplesNacional;
    static_cast<TEntradasPlanoTroca&>(n) = static_cast<const TEntradasPlanoTroca&>(*this);
    n.SetDAONatOpe(FDAONatOpe);
    n.SetParametroTroca(FParametroTroca);
    n.SetListaSqlTroca(FListaSqlTroca);
    n.SetWhereSql(FWhereSql);
    n.SetStatus(FStatus);
    n.SetTableName("OKA_EMP_TREDZSN");
  }
  TDadosScriptSimplesNacional& b = *FDadosScriptSimplesNacional;
  b.Inicializa();
  b.SetChaveTroca(FChaveTroca);
  // The natures the selected readings' by-CFOP rows hold now (a rate change renumbers their rows
  // and each needs its bases again), then the row's new nature.
  std::vector<std::string> wNaturezas;
  {
    TTextoSQL w("select distinct V.BDCODNAT from OKA_EMP_TREDZ REDZ ");
    w << "join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = RedZ.BDCODEMP and tmp.BDCHAVE = RedZ.BDCHAVE) "
         "join OKA_EMP_TREDZVARCFOP V on (V.BDCODEMP = REDZ.BDCODEMP and V.BDCHAVE = REDZ.BDCHAVE) where "
         "REDZ.BDCODEMP = "
      << Empresa() << " " << ChaveEntre("REDZ") << " and V.BDCODNAT is not null order by 1";
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(this));
    q->CommandText(w.Texto());
    for (q->First(); !q->Eof(); q->Next()) wNaturezas.push_back(q->Fields(0).AsString());
  }
  if (!FCodNat.empty()) wNaturezas.push_back(std::to_string(CodNatNumero()));
  for (const std::string& n : wNaturezas) {
    b.SetCodNat(n);
    if (b.ConfiguraSimplesNacional()) b.SetScriptSimplesNacionalRedZ();
  }
}

// ==== gap: the automatic cost-centre plan of the readings (see the declaration) ====
void TDadosScriptRedZVarCFOP::SetScriptLancaPlanoCCAutomatico(TComponent* prDono) {
  // As for the items: a new nature, or a payment condition of the row above 0 (-1 when it sets none).
  if (!FPossuiCCAuto || FTipoLan != tltRedZ || (FCodNat.empty() && FCondPgto <= 0)) return;
  SetScriptPlanoCCAutoLinhas(prDono, FListaSqlTroca, "REDZ", "OKA_EMP_TREDZVARCFOP", "", FWhereSql, FCodNat,
                             "ITENS", FDAONatOpe);
}
// ==== end of the gap ====

}  // namespace escrita
