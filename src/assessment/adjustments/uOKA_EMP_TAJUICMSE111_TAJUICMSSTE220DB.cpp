#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111_TAJUICMSSTE220DB.h"

#include <memory>

#include "core/uClasses_YK.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TAJUICMSE111_TAJUICMSSTE220DB_ {

// The document models whose access key is checked (keys of OKA_BASE_TTABDOCFIS).
bool ModeloChaveEletronica(int prModelo) { return prModelo == 30 || prModelo == 31 || prModelo == 36 || prModelo == 37; }

std::string SoDigitos(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

}  // namespace uOKA_EMP_TAJUICMSE111_TAJUICMSSTE220DB_

using namespace uOKA_EMP_TAJUICMSE111_TAJUICMSSTE220DB_;

// ---- adjustments and processes -------------------------------------------------------------------

bool TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220::Inicializa();
  FEditCODEMP = nullptr;
  FEditORDEME111220 = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR::ConsultaAjustesPorUF(const char* prTabela, bool prOrigem,
                                                                  const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select e.BDCODEMP, e.BDORDEME111220, e.BDREFERENCIA, e.BDCODUF, uf.BDSIGLAUF, e.BDCODAJUICMS, "
      "aju.BDDESCAJU, e.BDDESCCOMP, e.BDVLRAJU");
  if (prOrigem) w << ", e.BDBENEFICIO, e.BDCODTIPO";
  w << " from (select * from ";
  w.Identificador(prTabela);
  w << " " << prWhere
    << ") e "
       "left outer join TUF uf on (uf.BDCODUF = e.BDCODUF) "
       "left outer join OKA_BASE_TTABAJUICMSST aju on (aju.BDCODAJUICMSST = e.BDCODAJUICMS) "
       "order by e.BDCODEMP, e.BDORDEME111220";
  CommandText(w.Texto());
}

bool TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230::Inicializa();
  FEditORDEME112230 = nullptr;
  return true;
}

// ---- documents -----------------------------------------------------------------------------------

bool TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240::Inicializa();
  FEditORDEME113240 = nullptr;
  FDAOTerceiros = nullptr;
  FDAOProdutos = nullptr;
  FListaDAOInconsistencias = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOTerceiros) FDAOTerceiros = nullptr;
  if (prComponent == FDAOProdutos) FDAOProdutos = nullptr;
}

void TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::SetDAOTerceirosExistentes() {
  FDAOTerceiros = TTERCEIROMGR::GetDAOTerceiro(DonoConsultas(), GetObjListaDaoConsulta());
  if (FDAOTerceiros) FreeNotification(FDAOTerceiros);
}

void TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::SetDAOProdutosExistentes(const Variant& prEmpresa) {
  FDAOProdutos = TCADPRO_VINCMGR::GetDAOProduto(DonoConsultas(), prEmpresa, GetObjListaDaoConsulta());
  if (FDAOProdutos) FreeNotification(FDAOProdutos);
}

void TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::SetDAOExistentes(const Variant& prEmpresa) {
  SetDAOProdutosExistentes(prEmpresa);
}

std::string TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::GetDescricaoInconsistencia() { return std::string(); }

void TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::AbreEstruturaImportacao(const char* prExtra) {
  CommandText(
      "select t.*, cast(null as integer) as bdALTCODTER, cast(null as varchar(100)) as bdNOMETER, "
      "cast(null as integer) as bdALTCODPROD, cast(null as varchar(200)) as bdDESCPROD, "
      "cast(null as varchar(60)) as bdCODPRODARQ, cast(null as integer) as bdCODPRODVINC, " +
      std::string(prExtra) +
      "cast(null as integer) as BDORIGEMPROD, cast(null as integer) as BDORDVINCPRO, "
      "cast(null as varchar(18)) as BDCNPJTER, cast(null as varchar(20)) as BDIETER, "
      "cast(null as char(1)) as BDINCONSISTENTE from " +
      GetTableNamePhysicist() + " t where t.bdCODEMP is null");
}

void TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::AddInconsistenciaDocumento(TInconsistencias_KVT* prLista,
                                                                         const std::string& prSufixo) {
  const std::string wDescricao = GetDescricaoInconsistencia();
  const std::string wChaveArvore = wDescricao.empty() ? std::string() : "APUR=" + Copy(wDescricao, 1, 2) + "00";
  const TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao(wDescricao + FieldByName("BDORDEME111220").AsString() + ", ordem " +
                           FieldByName("BDORDEME113240").AsString() + prSufixo,
                       false, &wPK, ciNenhum, nullptr, wChaveArvore);
}

void TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  if (ModeloChaveEletronica(GetCODDOCFIS()) &&
      !TChaveNFE::ValidarChaveNFE(FieldByName("BDCHAVENFE").AsString()))
    AddInconsistenciaDocumento(prLista, ": Chave NFe inválida.");
  const bool wSoE313 = !InheritsFrom("TOKA_EMP_TAJUICMSSTE240MGR") && !InheritsFrom("TOKA_EMP_TAJUICMSE113MGR");
  TField* wMarca = FindField("BDINCONSISTENTE");
  if (GetCODPROD() == 0 && wSoE313) {
    AddInconsistenciaDocumento(prLista, ": código do produto não informado.");
  } else if (wMarca && wMarca->AsString() == "6") {
    if (GetCODPROD() != 0) {
      AddInconsistenciaDocumento(prLista, ": produto não existente na base ou inconsistente.");
      return;
    }
    Edit();
    wMarca->SetAsString("1");
    Post();
  }
  ChecaParticipante(prLista);
}

void TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::ChecaParticipante(TInconsistencias_KVT* prLista) {
  const int wCodTer = GetCODTER();
  if (wCodTer == 0) {
    AddInconsistenciaDocumento(prLista, ": participante não informado.");
    return;
  }
  TField* wAlt = FindField("bdALTCODTER");
  if (wAlt && !wAlt->IsNull() && wAlt->AsInteger() == 1 && FListaDAOInconsistencias) {
    // Linked to a participant staged by the import: it must be among the staged ones.
    auto it = FListaDAOInconsistencias->find("BDCODTER");
    TDAOFactory* wEncenados = it == FListaDAOInconsistencias->end() ? nullptr : it->second;
    if (wEncenados && !wEncenados->SearchKey("bdCODTER", {Variant(wCodTer)}))
      AddInconsistenciaDocumento(prLista, ": participante não existente na base ou inconsistente!");
    return;
  }
  if (!FDAOTerceiros) return;
  if (FDAOTerceiros->FindField("BDEDITCHAVE") && FDAOTerceiros->SearchKey("BDEDITCHAVE", {Variant(wCodTer)})) return;
  std::unique_ptr<TTERCEIROMGR> wParticipante(TTERCEIROMGR::getParticipantePorDoc("BDCODTER", Variant(wCodTer)));
  if (!wParticipante || wParticipante->IsEmpty())
    AddInconsistenciaDocumento(prLista, ": participante não existente na base!");
}

}  // namespace escrita
