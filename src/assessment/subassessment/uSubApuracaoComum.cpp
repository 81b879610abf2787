#include "assessment/subassessment/uSubApuracaoComum.h"

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::SubApuracao {

bool GravaSessao(TDAOFactory& prDAO, const char* prCampoOrdem) {
  prDAO.CommitRetanning();
  for (TDAOFactory* f : prDAO.GetAggregates())
    if (f->GetHugeFileForTpIntegracao()) f->CommitRetanning();
  TTextoSQL w("EXECUTE PROCEDURE SP_GRAVAR_DAO(");
  w << prDAO.GetSessaoImp() << ", ";
  w.Literal(prDAO.GetTableNamePhysicist());
  w << ", 'OKA_INCON_TBLOCO1900', ";
  w.Literal(prCampoOrdem);
  w << ");";
  return prDAO.Executa_ScriptGravacao({w.Texto()});
}

std::string SQLInconsistencias(TRegistro1900 prRegistro, int prSessao) {
  TTextoSQL w(
      "SELECT i.BDCODEMP, i.BDSESSAO, i.BDCODSUBAPU, i.BDORDEM1921, i.BDORDEM1922, i.BDORDEM1923, "
      "i.BDORDEM1926, i.BDCODINCONSISTENCIA, ");
  switch (prRegistro) {
    case tr1921:
      w << "('1921 - Ajuste/benefício/incentivo do ICMS - Sub-apuraçao ' || coalesce(cast(i.BDCODSUBAPU as "
           "varchar(11)), '') || "
           "', ordem ' || i.BDORDEM1921 || ': ' || coalesce(inco.BDDESCRICAO, '')) AS BDDESCRICAO ";
      break;
    case tr1923:
      w << "('1923 - Identificação dos documentos fiscais da sub-apuração de ICMS ' || coalesce(cast(i.BDCODSUBAPU as "
           "varchar(11)), '') || "
           "', ordem ' || i.BDORDEM1921 || ', ordem 1923 ' || i.BDORDEM1923 || ': ' || "
           "coalesce(inco.BDDESCRICAO, '')) AS BDDESCRICAO ";
      break;
    case tr1926:
      w << "('1926 - Lançamento de obrigações do ICMS a recolher - sub-apuração ' || coalesce(cast(i.BDCODSUBAPU as "
           "varchar(11)), '') || "
           "', ordem ' || i.BDORDEM1926 || ': ' || coalesce(inco.BDDESCRICAO, '')) AS BDDESCRICAO ";
      break;
  }
  w << "FROM OKA_INCON_TBLOCO1900 i "
       "LEFT OUTER JOIN TINCONSISTENCIAS inco ON (inco.BDCODINCONSISTENCIA = i.BDCODINCONSISTENCIA) "
       "WHERE i.BDSESSAO = "
    << prSessao;
  switch (prRegistro) {
    case tr1921:
      w << " AND i.BDORDEM1921 IS NOT NULL AND i.BDORDEM1922 IS NULL AND i.BDORDEM1923 IS NULL";
      break;
    case tr1923:
      w << " AND i.BDORDEM1922 IS NULL AND i.BDORDEM1923 IS NOT NULL";
      break;
    case tr1926:
      w << " AND i.BDORDEM1926 IS NOT NULL";
      break;
  }
  w << " ORDER BY i.BDCODEMP, i.BDCODSUBAPU, i.BDORDEM1921, i.BDORDEM1923, i.BDORDEM1926";
  return w.Texto();
}

std::string SQLExclusaoSessao(TRegistro1900 prRegistro, int prSessao) {
  TTextoSQL w(prRegistro == tr1926 ? TTextoSQL("delete from TMP_OKA_EMP_TMOVAJU1926_TEMP t")
                                   : TTextoSQL("delete from TMP_OKA_EMP_TMOVAJU1921_TEMP t"));
  w << " where t.BDSESSAO = " << prSessao
    << " and not exists (select 1 from OKA_INCON_TBLOCO1900 i where i.BDCODEMP = t.BDCODEMP and "
       "i.BDSESSAO = t.BDSESSAO and i.BDCODSUBAPU is not distinct from t.BDCODSUBAPU and ";
  w << (prRegistro == tr1926 ? TTextoSQL("i.BDORDEM1926 = t.BDORDEM1926)")
                             : TTextoSQL("i.BDORDEM1921 = t.BDORDEM1921)"));
  return w.Texto();
}

void AdicionaNaLista(TDAOFactory& prDAO) {
  TObjListaDAOConsulta* wLista = prDAO.GetObjListaDaoConsulta();
  if (!wLista) return;
  for (int i = 0; i < wLista->Count(); ++i)
    if (wLista->Items(i)->ClassName() == prDAO.ClassName()) return;
  wLista->Add(&prDAO);
}

}  // namespace escrita::SubApuracao
