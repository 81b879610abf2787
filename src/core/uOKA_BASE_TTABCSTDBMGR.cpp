#include "core/uOKA_BASE_TTABCSTDBMGR.h"

#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TTABCSTDBMGR_ {
// The CST text as a number (a text that is not a number is no code of either side).
std::string Numero(const std::string& prCampo) {
  return "(CASE WHEN TRIM(" + prCampo + ") SIMILAR TO '[0-9]{1,3}' THEN CAST(TRIM(" + prCampo +
         ") AS INTEGER) ELSE -1 END)";
}
}  // namespace uOKA_BASE_TTABCSTDBMGR_

std::string TOKA_BASE_TTABCSTPADRAOMGR::CondicaoTipo(int /*prTipoCodigo*/) const { return std::string(); }

void TOKA_BASE_TTABCSTPADRAOMGR::CarregaCodigos(int prTipoCodigo) {
  FTipoCodigo = prTipoCodigo;
  std::string w = "select * from " + GetTableNamePhysicist();
  const std::string c = CondicaoTipo(prTipoCodigo);
  if (!c.empty()) w += " where " + c;
  CommandText(w + " order by " + CampoCodigo());
}

std::string TOKA_BASE_TTABCSTPADRAOMGR::GetCST(int prCodigo) {
  if (!SearchKey(CampoCodigo(), {Variant(prCodigo)})) return std::string();
  return FieldByName(CampoCST()).AsString();
}

void TOKA_BASE_TTABCSTPADRAOMGR::GetSelect_Edit_MesmoCST(const Variant& prCodigo, const std::string& prCST) {
  TTextoSQL w("select ");
  w.Identificador(CampoCodigo()) << " from ";
  w.Identificador(GetTableNamePhysicist()) << " where trim(";
  w.Identificador(CampoCST()) << ") = ";
  w.Literal(Trim(prCST));
  if (!prCodigo.IsNull()) {
    w << " and ";
    w.Identificador(CampoCodigo()) << " <> " << prCodigo.AsInt64();
  }
  CommandText(w.Texto());
}

template <class T>
T* TOKA_BASE_TTABCSTPADRAOMGR::GetDAOTipo(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prTipoCodigo) {
  if (!prLista) return nullptr;
  for (int i = 0; i < prLista->Count(); ++i) {
    TDAOFactory* d = prLista->Items(i);
    if (d && d->ClassNameIs(T::StaticClassName()) && static_cast<T*>(d)->GetTipoCodigo() == prTipoCodigo)
      return static_cast<T*>(d);
  }
  T* w = T::CreateMgr(prOwner, false);
  w->CarregaCodigos(prTipoCodigo);
  prLista->Add(w);
  return w;
}

#define ESCRITA_REGISTRO_CST_IMPL(Imposto, Tabela)                                                         \
  TOKA_BASE_TTABCST##Imposto##MGR* TOKA_BASE_TTABCST##Imposto##MGR::CreateMgr(TComponent* prOwner, bool prCad) { \
    return CriaMgrTabela<TOKA_BASE_TTABCST##Imposto##MGR>(prOwner, LigacaoTabela(Tabela, prCad, false, false, "", \
                                                                                "TB" Tabela));            \
  }                                                                                                        \
  TOKA_BASE_TTABCST##Imposto##MGR* TOKA_BASE_TTABCST##Imposto##MGR::GetDAO(                                \
      TComponent* prOwner, TObjListaDAOConsulta* prLista, int prTipoCodigo) {                              \
    return GetDAOTipo<TOKA_BASE_TTABCST##Imposto##MGR>(prOwner, prLista, prTipoCodigo);                    \
  }

ESCRITA_REGISTRO_CST_IMPL(ICMS, "OKA_BASE_TTABCSTICMS")
ESCRITA_REGISTRO_CST_IMPL(IPI, "OKA_BASE_TTABCSTIPI")
ESCRITA_REGISTRO_CST_IMPL(PIS, "OKA_BASE_TTABCSTPIS")
ESCRITA_REGISTRO_CST_IMPL(COF, "OKA_BASE_TTABCSTCOF")

#undef ESCRITA_REGISTRO_CST_IMPL

std::string TOKA_BASE_TTABCSTICMSMGR::CondicaoTipo(int /*prTipoCodigo*/) const { return std::string(); }

std::string TOKA_BASE_TTABCSTIPIMGR::CondicaoTipo(int prTipoCodigo) const {
  const std::string n = uOKA_BASE_TTABCSTDBMGR_::Numero("BDCSTIPI");
  if (prTipoCodigo == cTipoCodigoCSTIPIEntrada) return n + " between 0 and 49";
  if (prTipoCodigo == cTipoCodigoCSTIPISaida) return n + " between 50 and 99";
  return std::string();
}

std::string TOKA_BASE_TTABCSTPISMGR::CondicaoTipo(int prTipoCodigo) const {
  const std::string n = uOKA_BASE_TTABCSTDBMGR_::Numero("BDCSTPIS");
  if (prTipoCodigo == cTipoCodigoCSTPISSaida) return n + " between 0 and 49";
  if (prTipoCodigo == cTipoCodigoCSTPISEntrada) return n + " between 50 and 99";
  return std::string();
}

std::string TOKA_BASE_TTABCSTCOFMGR::CondicaoTipo(int prTipoCodigo) const {
  const std::string n = uOKA_BASE_TTABCSTDBMGR_::Numero("BDCSTCOF");
  if (prTipoCodigo == cTipoCodigoCSTCOFSaida) return n + " between 0 and 49";
  if (prTipoCodigo == cTipoCodigoCSTCOFEntrada) return n + " between 50 and 99";
  return std::string();
}

}  // namespace escrita
