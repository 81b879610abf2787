#include "import/writers/uOKA_EMP_TRESMOVDIARIODBMGR.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_EMP_TRESMOVDIARIODBMGR_ {

// "select ... from OKA_EMP_TRESMOVDIARIO r [where ...]" of the company and the filter's values,
// all of them quoted.
TTextoSQL ConsultaRMD(const Variant& prCodEmp, const TFiltroRMD& prFiltro) {
  TTextoSQL w("select r.* from OKA_EMP_TRESMOVDIARIO r");
  bool wPrimeira = true;
  auto wJunta = [&]() -> TTextoSQL& {
    w << (wPrimeira ? TTextoSQL(" where ") : TTextoSQL(" and "));
    wPrimeira = false;
    return w;
  };
  if (!prCodEmp.IsNull()) wJunta() << "r.bdcodemp = " << prCodEmp.AsInteger();
  if (!prFiltro.Serie.IsNull()) wJunta() << "coalesce(r.bdserie, '') = " << TTextoSQL().Literal(prFiltro.Serie.AsString());
  if (!prFiltro.SubSerie.IsNull())
    wJunta() << "coalesce(r.bdsubserie, '') = " << TTextoSQL().Literal(prFiltro.SubSerie.AsString());
  if (!prFiltro.Numero.IsNull()) wJunta() << "coalesce(r.bdnumero, '') = " << TTextoSQL().Literal(prFiltro.Numero.AsString());
  return w;
}

}  // namespace uOKA_EMP_TRESMOVDIARIODBMGR_

using namespace uOKA_EMP_TRESMOVDIARIODBMGR_;

TOKA_EMP_TRESMOVDIARIOMGR* TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFile,
                                                                int prIntegracao) {
  const bool wHuge = prHugeFile && prIntegracao != 0;
  auto* w = CriaMgrTabela<TOKA_EMP_TRESMOVDIARIOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TRESMOVDIARIO", prCad, prIntegracao != 0, wHuge, "", "tbOKA_EMP_TRESMOVDIARIO"));
  if (wHuge) w->SetSessaoImp(w->GetSessaoHugeFile());
  return w;
}

bool TOKA_EMP_TRESMOVDIARIOMGR::Inicializa() {
  TOKA_EMP_TRESMOVDIARIO::Inicializa();
  return true;
}

int TOKA_EMP_TRESMOVDIARIOMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  TYKMetodosClient c(&Conexao());
  return c.GetChave_OKA_EMP_TRESMOVDIARIO(prCodEmp, prChave, prQtd);
}

void TOKA_EMP_TRESMOVDIARIOMGR::GetConsulta(const Variant& prCodEmp, const TFiltroRMD& prFiltro) {
  CommandText(ConsultaRMD(prCodEmp, prFiltro).Texto());
}

void TOKA_EMP_TRESMOVDIARIOMGR::SetDAO_RMD_Existentes(const Variant& prCodEmp, const TFiltroRMD& prFiltro) {
  if (FCarregado && FUltimaEmpresa == prCodEmp && FUltimoFiltro == prFiltro) return;
  FUltimaEmpresa = prCodEmp;
  FUltimoFiltro = prFiltro;
  AdicionarListaDAOConsulta();
  if (FDAORMDExistentes == nullptr) {
    FDAORMDExistentes = CreateMgr(this, false);
    // A lookup of its own: never posted with this manager's rows.
    RemoveAggregateDAO(FDAORMDExistentes);
  }
  TTextoSQL w = ConsultaRMD(prCodEmp, prFiltro);
  w << " order by r.bdcodemp, r.bdserie, r.bdsubserie, r.bdnumero";
  FDAORMDExistentes->CommandText(w.Texto());
  FCarregado = true;
}

TOKA_EMP_TRESMOVDIARIOMGR* TOKA_EMP_TRESMOVDIARIOMGR::GetDAO_RMD(TComponent* prOwner, TObjListaDAOConsulta* prLista,
                                                                 const TFiltroRMD& prFiltro, const Variant& prCodEmp) {
  auto* w = GetDAOListaConsulta<TOKA_EMP_TRESMOVDIARIOMGR>(
      prLista,
      [&] {
        auto* n = CreateMgr(prOwner, false);
        n->SetObjListaDaoConsulta(prLista);
        return n;
      },
      [](auto*) {});
  // Also the one already in the list answers for this company and filter (a run of several companies
  // never looks a summary up among another company's); the same company and filter read nothing.
  if (w) w->SetDAO_RMD_Existentes(prCodEmp, prFiltro);
  return w;
}

bool TOKA_EMP_TRESMOVDIARIOMGR::ExisteChaveUnica(int prCodEmp, const std::string& prSerie, const Variant& prCodigo,
                                                 const std::string& prNumero, const std::string& prSubSerie) {
  std::unique_ptr<TOKA_EMP_TRESMOVDIARIOMGR> w(CreateMgr(nullptr, false));
  TTextoSQL s = ConsultaRMD(prCodEmp, TFiltroRMD{Variant(prSerie), Variant(prSubSerie), Variant(prNumero)});
  if (!prCodigo.IsNull()) s << " and r.bdcodigo <> " << prCodigo.AsInteger();
  w->CommandText(s.Texto());
  return !w->IsEmpty();
}

std::string TOKA_EMP_TRESMOVDIARIOMGR::GetDeleteHugeFileForTpIntegracao() {
  if (!GetHugeFileForTpIntegracao()) return std::string();
  TTextoSQL w("DELETE FROM TMP_OKA_EMP_TRESMOVDIARIO_TEMP T WHERE T.BDSESSAO = ");
  w << GetSessaoImp()
    << " AND EXISTS (SELECT 1 FROM OKA_EMP_TRESMOVDIARIO R WHERE R.BDCODEMP = T.BDCODEMP AND "
       "R.BDCODIGO = T.BDEDITCHAVE)";
  return w.Texto();
}

bool TOKA_EMP_TRESMOVDIARIOMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TRESMOVDIARIO::GravaTemporarioNaBase();
  CommitRetanning();
  // One transaction: a failing procedure moves nothing, keeps the staged rows and is reported.
  TTextoSQL wMove("EXECUTE PROCEDURE SP_IMPORTA_RMD(");
  wMove << GetSessaoImp() << ")";
  return Executa_ScriptGravacao({GetDeleteHugeFileForTpIntegracao(), wMove.Texto()});
}

}  // namespace escrita
