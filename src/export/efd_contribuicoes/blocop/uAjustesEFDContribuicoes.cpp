// The adjustment registries and the adjustments and exclusions of the EFD Contribuições.

#include "export/efd_contribuicoes/blocop/uAjustesEFDContribuicoes.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uAjustesEFDContribuicoes_ {

// " where <alias>.bdcodemp in (...) and <alias>.bdreferencia between ... and ..." from the filter.
void Filtro(TTextoSQL& w, const char* prAlias, const TFiltroAjustes& prFiltro) {
  bool wPrimeira = true;
  auto Liga = [&]() {
    if (wPrimeira)
      w << " where ";
    else
      w << " and ";
    wPrimeira = false;
  };
  if (!prFiltro.Empresas.empty()) {
    Liga();
    w.Identificador(std::string(prAlias) + ".bdcodemp") << " in (";
    for (size_t i = 0; i < prFiltro.Empresas.size(); ++i) {
      if (i > 0) w << ",";
      w << prFiltro.Empresas[i];
    }
    w << ")";
  }
  if (prFiltro.ReferenciaIni != 0 || prFiltro.ReferenciaFim != 0) {
    Liga();
    w.Identificador(std::string(prAlias) + ".bdreferencia")
        << " between " << prFiltro.ReferenciaIni << " and "
        << (prFiltro.ReferenciaFim != 0 ? prFiltro.ReferenciaFim : 999912);
  }
}

}  // namespace uAjustesEFDContribuicoes_

TOKA_BASE_TTABTIPOAJUEFDCMGR* TOKA_BASE_TTABTIPOAJUEFDCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPOAJUEFDCMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABTIPOAJUEFDC", prCad, false, false, "", "TBOKA_BASE_TTABTIPOAJUEFDC"));
}

TOKA_BASE_TTABCODAJUEFDCMGR* TOKA_BASE_TTABCODAJUEFDCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCODAJUEFDCMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABCODAJUEFDC", prCad, false, false, "", "TBOKA_BASE_TTABCODAJUEFDC"));
}

TOKA_EMP_TAJUSTEEFDCMGR* TOKA_EMP_TAJUSTEEFDCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TAJUSTEEFDCMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUSTEEFDC", prCad, false, false, "", "TBOKA_EMP_TAJUSTEEFDC"));
}

bool TOKA_EMP_TAJUSTEEFDCMGR::Inicializa() {
  TOKA_EMP_TAJUSTEEFDC::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_EMP_TAJUSTEEFDCMGR::GetConsulta(const TFiltroAjustes& prFiltro) {
  TTextoSQL w("select mov.*,tp.bddesctiporeg, cod.bddescajuefdc, rec.bddescrec from OKA_EMP_TAJUSTEEFDC mov "
              "join OKA_BASE_TTABTIPOAJUEFDC tp on (mov.bdcodtiporeg = tp.bdcodtiporeg) "
              "join OKA_BASE_TTABCODAJUEFDC cod on (mov.bdcodajuefdc = cod.bdcodajuefdc) "
              "left outer join TCODREC rec on (mov.bdcodrec = rec.bdcodrec) ");
  uAjustesEFDContribuicoes_::Filtro(w, "mov", prFiltro);
  w << " order by mov.bdcodemp, mov.bdreferencia desc, mov.bdchave ";
  CommandText(w.Texto());
}

TOKA_EMP_TAJUSTEEXCLUSAOMGR* TOKA_EMP_TAJUSTEEXCLUSAOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TAJUSTEEXCLUSAOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUSTEEXCLUSAO", prCad, false, false, "", "TBOKA_EMP_TAJUSTEEXCLUSAO"));
}

bool TOKA_EMP_TAJUSTEEXCLUSAOMGR::Inicializa() {
  TOKA_EMP_TAJUSTEEXCLUSAO::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_EMP_TAJUSTEEXCLUSAOMGR::GetConsulta(const TFiltroAjustes& prFiltro) {
  TTextoSQL w("select lan.*, p.bddescprev from OKA_EMP_TAJUSTEEXCLUSAO lan "
              "join OKA_BASE_TTABATVCONPREV p on (lan.bdordenatvprev = p.bdordenatvprev) ");
  uAjustesEFDContribuicoes_::Filtro(w, "lan", prFiltro);
  CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
