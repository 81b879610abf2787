#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"

#include "core/uTabelaCodigoPadrao.h"
#include "entries/headers/CodigoReceita.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TAJUICMSE116DBMGR_ {

// Review node and fields container of a register's obligations.
void ConfiguraRevisao(TDAOFactory* prDAO, const char* prDescricao, const char* prContainer) {
  prDAO->SetCriarNodoTreeView(true);
  prDAO->SetDescricaoTreeViewImportacao(prDescricao);
  prDAO->SetFieldsContainerName(prContainer);
}

}  // namespace uOKA_EMP_TAJUICMSE116DBMGR_

using uOKA_EMP_TAJUICMSE116DBMGR_::ConfiguraRevisao;

// ---- E116 ----------------------------------------------------------------------------------------

TOKA_EMP_TAJUICMSE116MGR* TOKA_EMP_TAJUICMSE116MGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSE116MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSE116", prCad, prIntegracao, false, "", "TBOKA_EMP_TAJUICMSE116"));
  ConfiguraRevisao(w, "E116 - Obrigações ICMS a recolher", "FCE116");
  if (prIntegracao) w->AbreEstruturaImportacao();
  return w;
}

bool TOKA_EMP_TAJUICMSE116MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::Inicializa();
  FBloqClienteInformarChave = true;
  FDAOAJUICMSE116Existentes = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSE116MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOAJUICMSE116Existentes) FDAOAJUICMSE116Existentes = nullptr;
}

int TOKA_EMP_TAJUICMSE116MGR::GetOrdemAjusteICMSE116_Integracao(int prCodEmp, int prOrdem, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetOrdemAjusteICMSE116_Integracao(prCodEmp, prOrdem, prQtd);
}

void TOKA_EMP_TAJUICMSE116MGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select e.bdCODEMP, e.bdORDEME116250, e.bdREFERENCIA, e.bdCODICMSREC, rec.bdICMSRECEXP, rec.bdDESCICMSREC, "
      "e.bdCODREC, cr.bdDESCREC, e.bdNRPROC, e.bdORIGEMPROC, e.bdDATAVCTO, e.bdVLRICMSREC, e.bdDESCPROC, "
      "e.bdDESCCOMP, e.BDCODTIPO, tp.BDDESCRICAO as BDCODTIPODESC "
      "from (select * from OKA_EMP_TAJUICMSE116 ");
  w << prWhere
    << ") e "
       "left outer join TCODREC cr on (cr.BDCODREC = e.BDCODREC) "
       "left outer join OKA_BASE_TTABCODICMSREC rec on (rec.BDCODICMSREC = e.BDCODICMSREC) "
       "left outer join TIPOS_LANCAMENTOS_PADRAO tp on (tp.BDCODTIPO = e.BDCODTIPO)";
  CommandText(w.Texto());
}

void TOKA_EMP_TAJUICMSE116MGR::SetDAOAjuICMSE116Existentes(int prEmpresa) {
  if (!FDAOAJUICMSE116Existentes) FDAOAJUICMSE116Existentes = FilhoConsulta(this, CreateMGR(this, false, false));
  FDAOAJUICMSE116Existentes->GetConsulta(WhereEmpresa(prEmpresa));
  SetDAOTTABCODICMSRECExistentes();
  SetDAOCodigoReceitaExistentes();
}

void TOKA_EMP_TAJUICMSE116MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  if (!FDAOAJUICMSE116Existentes)
    throw Exception("Conferência do E116 sem as obrigações existentes da empresa: informe-as antes de conferir.");
  if (!FDAOAJUICMSE116Existentes->SearchKey(
          "BDCODREC;BDCODICMSREC;BDREFERENCIA",
          {CodigoReceitaOuNulo(), FieldByName("BDCODICMSREC").AsVariant(), FieldByName("BDREFERENCIA").AsVariant()}))
    return;
  const TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao("E116 - Obrigações ICMS a recolher - ordem " + IntToStr(GetORDEME116250()) +
                           ": lançamento existente na base",
                       false, &wPK, ciRegistroDuplicado);
}

// ---- E250 ----------------------------------------------------------------------------------------

TOKA_EMP_TAJUICMSSTE250MGR* TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSSTE250MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSSTE250", prCad, prIntegracao, false, "", "TBOKA_EMP_TAJUICMSSTE250"));
  ConfiguraRevisao(w, "E250 - Obrigações ICMS ST a recolher", "FCE250");
  if (prIntegracao) w->AbreEstruturaImportacao();
  return w;
}

bool TOKA_EMP_TAJUICMSSTE250MGR::Inicializa() {
  uOKA_EMP_TAJUICMSSTE250DB::TOKA_EMP_TAJUICMSSTE220::Inicializa();
  FBloqClienteInformarChave = true;
  FDAOAJUICMSSTE250Existentes = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSSTE250MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  uOKA_EMP_TAJUICMSSTE250DB::TOKA_EMP_TAJUICMSSTE220::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOAJUICMSSTE250Existentes) FDAOAJUICMSSTE250Existentes = nullptr;
}

int TOKA_EMP_TAJUICMSSTE250MGR::GetOrdemAjusteICMSSTE250_Integracao(int prCodEmp, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetOrdemAjusteICMSSTE250_Integracao(prCodEmp, prQtd);
}

void TOKA_EMP_TAJUICMSSTE250MGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select e.bdCODEMP, e.bdORDEME116250, e.bdREFERENCIA, e.BDCODUF, uf.bdSIGLAUF, e.bdCODICMSREC, "
      "rec.bdICMSRECEXP, rec.bdDESCICMSREC, e.bdCODREC, cr.bdDESCREC, e.bdNRPROC, e.bdORIGEMPROC, e.bdDATAVCTO, "
      "e.bdVLRICMSREC, e.bdDESCPROC, e.bdDESCCOMP, e.BDCODTIPO, tp.BDDESCRICAO as bdTIPOLANCAMENTO "
      "from (select * from OKA_EMP_TAJUICMSSTE250 ");
  w << prWhere
    << ") e "
       "left outer join TUF uf on (uf.BDCODUF = e.BDCODUF) "
       "left outer join TCODREC cr on (cr.BDCODREC = e.BDCODREC) "
       "left outer join OKA_BASE_TTABCODICMSREC rec on (rec.BDCODICMSREC = e.BDCODICMSREC) "
       "left outer join TIPOS_LANCAMENTOS_PADRAO tp on (tp.BDCODTIPO = e.BDCODTIPO)";
  CommandText(w.Texto());
}

void TOKA_EMP_TAJUICMSSTE250MGR::SetDAOAJUICMSSTE250Existentes(int prEmpresa) {
  if (!FDAOAJUICMSSTE250Existentes) FDAOAJUICMSSTE250Existentes = FilhoConsulta(this, CreateMGR(this, false, false));
  FDAOAJUICMSSTE250Existentes->GetConsulta(WhereEmpresa(prEmpresa));
  SetDAOTTABCODICMSRECExistentes();
  SetDAOCodigoReceitaExistentes();
}

void TOKA_EMP_TAJUICMSSTE250MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  uOKA_EMP_TAJUICMSSTE250DB::TOKA_EMP_TAJUICMSSTE220::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  if (!FDAOAJUICMSSTE250Existentes)
    throw Exception("Conferência do E250 sem as obrigações existentes da empresa: informe-as antes de conferir.");
  if (!FDAOAJUICMSSTE250Existentes->SearchKey(
          "BDCODREC;BDCODUF;BDCODICMSREC;BDREFERENCIA",
          {CodigoReceitaOuNulo(), FieldByName("BDCODUF").AsVariant(), FieldByName("BDCODICMSREC").AsVariant(),
           FieldByName("BDREFERENCIA").AsVariant()}))
    return;
  const TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao("E250 - Obrigações ICMS ST a recolher - ordem " + IntToStr(GetORDEME116250()) +
                           ": lançamento existente na base.",
                       false, &wPK, ciRegistroDuplicado);
}

// ---- E316 ----------------------------------------------------------------------------------------

TOKA_EMP_TAJUICMSSTE316MGR* TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSSTE316MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSSTE316", prCad, prIntegracao, false, "", "tbOKA_EMP_TAJUICMSSTE316"));
  if (prIntegracao) {
    ConfiguraRevisao(w, "E316 - Obrigações ICMS Difal a recolher/FCP", "FCE316");
    w->AbreEstruturaImportacao();
  }
  return w;
}

TOKA_EMP_TAJUICMSSTE316MGR* TOKA_EMP_TAJUICMSSTE316MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TOKA_EMP_TAJUICMSSTE316MGR>(
      prOwner, DataModuleDaTabela("OKA_EMP_TAJUICMSSTE316", prCad), std::string("tbOKA_EMP_TAJUICMSSTE316"),
      std::string("OKA_EMP_TAJUICMSSTE316"), 0, tpFirst0, std::string());
}

bool TOKA_EMP_TAJUICMSSTE316MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::Inicializa();
  FBloqClienteInformarChave = true;
  FDAOAJUICMSSTE316Existentes = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSSTE316MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOAJUICMSSTE316Existentes) FDAOAJUICMSSTE316Existentes = nullptr;
}

int TOKA_EMP_TAJUICMSSTE316MGR::GetOrdemLancamentoE316(int prCodEmp, int prOrdem, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetOrdemLancamentoE316(prCodEmp, prOrdem, prQtd);
}

void TOKA_EMP_TAJUICMSSTE316MGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select e.bdCODEMP, e.bdORDEME116250, e.bdREFERENCIA, e.bdCODUF, uf.bdSIGLAUF, e.bdCODICMSREC, "
      "rec.bdICMSRECEXP, rec.bdDESCICMSREC, e.bdCODREC, cr.bdDESCREC, e.bdCLAVENC, cv.bdTIPODATA, e.bdNRPROC, "
      "e.bdORIGEMPROC, e.bdDATAVCTO, e.bdVLRICMSREC, e.bdDESCPROC, e.bdDESCCOMP, e.BDCODTIPO "
      "from (select * from OKA_EMP_TAJUICMSSTE316 ");
  w << prWhere
    << ") e "
       "left outer join TUF uf on (uf.BDCODUF = e.BDCODUF) "
       "left outer join TCODREC cr on (cr.BDCODREC = e.BDCODREC) "
       "left outer join TCLASSE_VENCIMENTO cv on (cv.BDCODREC = e.BDCODREC and cv.BDCLAVENC = e.BDCLAVENC) "
       "left outer join OKA_BASE_TTABCODICMSREC rec on (rec.BDCODICMSREC = e.BDCODICMSREC)";
  CommandText(w.Texto());
}

void TOKA_EMP_TAJUICMSSTE316MGR::SetDAOAjuICMSSTE316Existentes(int prEmpresa) {
  if (!FDAOAJUICMSSTE316Existentes) FDAOAJUICMSSTE316Existentes = FilhoConsulta(this, CreateMgr(this, false, false));
  FDAOAJUICMSSTE316Existentes->GetConsulta(WhereEmpresa(prEmpresa));
  SetDAOTTABCODICMSRECExistentes();
  SetDAOCodigoReceitaExistentes();
}

void TOKA_EMP_TAJUICMSSTE316MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  TCodigoReceitaMGR* wReceitas = GetDAOCodigoReceita();
  if (!wReceitas)
    throw Exception("Conferência do E316 sem os códigos de receita: informe-os antes de conferir.");
  if (!FDAOAJUICMSSTE316Existentes)
    throw Exception("Conferência do E316 sem as obrigações existentes da empresa: informe-as antes de conferir.");
  const std::string wAbertura =
      "E316 - Obrigações ICMS Difal a recolher/FCP: Código de Receita de Ordem: " + IntToStr(GetORDEME116250());
  const TListaPK wPK = GetObjListaPK();
  TField& wCodRec = FieldByName("BDCODREC");
  if (!wReceitas->SearchKey("BDCODREC", {wCodRec.AsVariant()}))
    prLista->Add_Atencao(wAbertura + " - Código de Receita: '" + wCodRec.AsString() + "' Inválido ou não cadastrado.",
                         false, &wPK, ciNenhum, nullptr, "APUR=E300");
  if (GetCODUF() == 0)
    prLista->Add_Atencao(wAbertura + " - UF Inválido ou não cadastrado.", false, &wPK, ciNenhum, nullptr, "APUR=E300");
  if (FDAOAJUICMSSTE316Existentes->SearchKey(
          "bdCODEMP;bdCODREC;bdCLAVENC;bdCODICMSREC;bdREFERENCIA;bdDATAVCTO;bdNRPROC;bdORIGEMPROC;bdCODUF",
          {FieldByName("BDCODEMP").AsVariant(), CodigoReceitaOuNulo(), FieldByName("BDCLAVENC").AsVariant(),
           FieldByName("BDCODICMSREC").AsVariant(), FieldByName("BDREFERENCIA").AsVariant(),
           FieldByName("BDDATAVCTO").AsVariant(), FieldByName("BDNRPROC").AsVariant(),
           FieldByName("BDORIGEMPROC").AsVariant(), FieldByName("BDCODUF").AsVariant()}))
    prLista->Add_Atencao(wAbertura + " - Lançamento existente na base.", false, &wPK, ciRegistroDuplicado);
}

}  // namespace escrita
