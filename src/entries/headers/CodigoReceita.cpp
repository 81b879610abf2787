#include "entries/headers/CodigoReceita.h"

#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TCodigoReceitaMGR* TCodigoReceitaMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TCodigoReceitaMGR>(prOwner, LigacaoTabela("TCODREC", prCad));
}

TCodigoReceitaMGR* TCodigoReceitaMGR::GetDAOCodigoReceita(TComponent* prOwner, TObjListaDAOConsulta* prLista) {
  return GetDAOListaConsulta<TCodigoReceitaMGR>(
      prLista, [&] { return CreateMgr(prOwner, false); }, [](TCodigoReceitaMGR* w) { w->CarregaCodigos(); });
}

void TCodigoReceitaMGR::CarregaCodigos() {
  CommandText("select * from TCODREC");
  FCarregado = true;
}

bool TCodigoReceitaMGR::GetSEMPROVIRRF(int prCodRec) {
  if (prCodRec <= 0) return false;
  if (!FCarregado) CarregaCodigos();
  if (!SearchKey("BDCODREC", {Variant(prCodRec)})) return false;
  TField* f = FindField("BDSEMPROVIRRF");
  return f && !f->IsNull() && SameText(Trim(f->AsString()), "TRUE");
}

void TCodigoReceitaMGR::GetConsultaCodigoReceita(int prCodRec, int prCodUF, int /*prTipo*/,
                                                 const std::string& prCodRecOf) {
  TTextoSQL w("select * from TCODREC where 1 = 1");
  if (prCodRec != 0) w << " and BDCODREC = " << prCodRec;
  if (prCodUF != 0) w << " and BDCODUF = " << prCodUF;
  if (!Trim(prCodRecOf).empty()) {
    w << " and BDCODRECOF = ";
    w.Literal(Trim(prCodRecOf));
  }
  w << " order by BDCODREC";
  CommandText(w.Texto(), eaOpen);
  FCarregado = false;
}

}  // namespace escrita
