// Links between goods entries and service entries of the same document.

#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"

namespace escrita {

namespace {
// Writes the key and, when the dataset has the column of the first key and it is still empty,
// keeps it there too.
void GravaChaveComAlt(TDAOFactory& prDAO, const char* prCampo, const char* prCampoAlt, int prValor) {
  prDAO.FN(prCampo).SetAsInteger(prValor);
  if (TField* wAlt = prDAO.FindField(prCampoAlt); wAlt && wAlt->IsNull()) wAlt->SetAsInteger(prValor);
}
}  // namespace

int TTOL_OKA_EMP_TMOVSAI_SER::GetCODEMP() { return FCODEMP = FN("BDCODEMP").AsInteger(); }
void TTOL_OKA_EMP_TMOVSAI_SER::SetCODEMP(int prValor) { FN("BDCODEMP").SetAsInteger(FCODEMP = prValor); }
int TTOL_OKA_EMP_TMOVSAI_SER::GetCHAVESAI() { return FCHAVESAI = FN("BDCHAVESAI").AsInteger(); }
void TTOL_OKA_EMP_TMOVSAI_SER::SetCHAVESAI(int prValor) {
  GravaChaveComAlt(*this, "BDCHAVESAI", "BDCHAVESAIALT", FCHAVESAI = prValor);
}
int TTOL_OKA_EMP_TMOVSAI_SER::GetCHAVESER() { return FCHAVESER = FN("BDCHAVESER").AsInteger(); }
void TTOL_OKA_EMP_TMOVSAI_SER::SetCHAVESER(int prValor) {
  GravaChaveComAlt(*this, "BDCHAVESER", "BDCHAVESERALT", FCHAVESER = prValor);
}

bool TTOL_OKA_EMP_TMOVSAI_SER::Inicializa() {
  TDAOFactory::Inicializa();
  FCODEMP = FCHAVESAI = FCHAVESER = 0;
  return true;
}

TTOL_OKA_EMP_TMOVSAI_SERMGR* TTOL_OKA_EMP_TMOVSAI_SERMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  auto* w = CriaMgrTabela<TTOL_OKA_EMP_TMOVSAI_SERMGR>(prOwner,
                                                       LigacaoTabela("TOL_OKA_EMP_TMOVSAI_SER", prCad, prIntegracao));
  if (prIntegracao)
    w->CommandText(
        "select ss.*, cast(null as integer) as BDCHAVESAIALT, cast(null as integer) as BDCHAVESERALT, "
        "cast(null as integer) as BDINCONSISTENTE from TOL_OKA_EMP_TMOVSAI_SER ss where BDCODEMP = 0 ");
  return w;
}

int TTOL_OKA_EMP_TMOVENT_SER::GetCODEMP() { return FCODEMP = FN("BDCODEMP").AsInteger(); }
void TTOL_OKA_EMP_TMOVENT_SER::SetCODEMP(int prValor) { FN("BDCODEMP").SetAsInteger(FCODEMP = prValor); }
int TTOL_OKA_EMP_TMOVENT_SER::GetCHAVEENT() { return FCHAVEENT = FN("BDCHAVEENT").AsInteger(); }
void TTOL_OKA_EMP_TMOVENT_SER::SetCHAVEENT(int prValor) { FN("BDCHAVEENT").SetAsInteger(FCHAVEENT = prValor); }
int TTOL_OKA_EMP_TMOVENT_SER::GetCHAVESER() { return FCHAVESER = FN("BDCHAVESER").AsInteger(); }
void TTOL_OKA_EMP_TMOVENT_SER::SetCHAVESER(int prValor) { FN("BDCHAVESER").SetAsInteger(FCHAVESER = prValor); }

bool TTOL_OKA_EMP_TMOVENT_SER::Inicializa() {
  TDAOFactory::Inicializa();
  FCODEMP = FCHAVEENT = FCHAVESER = 0;
  return true;
}

TTOL_OKA_EMP_TMOVENT_SERMGR* TTOL_OKA_EMP_TMOVENT_SERMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  auto* w = CriaMgrTabela<TTOL_OKA_EMP_TMOVENT_SERMGR>(prOwner,
                                                       LigacaoTabela("TOL_OKA_EMP_TMOVENT_SER", prCad, prIntegracao));
  if (prIntegracao)
    w->CommandText(
        "select ss.*, cast(null as integer) as BDCHAVEENTALT, cast(null as integer) as BDCHAVESERALT, "
        "cast(null as integer) as BDINCONSISTENTE from TOL_OKA_EMP_TMOVENT_SER ss where BDCODEMP = 0 ");
  return w;
}

TTOL_OKA_EMP_TPADRAOINSSMGR* TTOL_OKA_EMP_TPADRAOINSSMGR::CreateMgr(TComponent* prOwner, const std::string& prTabela,
                                                                    bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TPADRAOINSSMGR>(prOwner, LigacaoTabela(prTabela, prCad, prIntegracao));
}

namespace uTOL_OKA_EMP_TMOV_SER_ {
// A payroll note or link manager over its table; in import mode open on the table's structure, so
// that it holds the rows an import stages.
template <class T>
T* CriaFolha(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao) {
  T* w = CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, prIntegracao));
  if (prIntegracao) w->CommandText(std::string("select first 0 * from ") + prTabela);
  return w;
}
}  // namespace uTOL_OKA_EMP_TMOV_SER_

TTOL_OKA_EMP_TENTINSSCONTMGR* TTOL_OKA_EMP_TENTINSSCONTMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return uTOL_OKA_EMP_TMOV_SER_::CriaFolha<TTOL_OKA_EMP_TENTINSSCONTMGR>(prOwner, "TOL_OKA_EMP_TENTINSSCONT", prCad,
                                                                        prIntegracao);
}

TTOL_OKA_EMP_TSAIINSSMGR* TTOL_OKA_EMP_TSAIINSSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return uTOL_OKA_EMP_TMOV_SER_::CriaFolha<TTOL_OKA_EMP_TSAIINSSMGR>(prOwner, "TOL_OKA_EMP_TSAIINSS", prCad,
                                                                    prIntegracao);
}

TTOL_OKA_EMP_TSERINSSMGR* TTOL_OKA_EMP_TSERINSSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return uTOL_OKA_EMP_TMOV_SER_::CriaFolha<TTOL_OKA_EMP_TSERINSSMGR>(prOwner, "TOL_OKA_EMP_TSERINSS", prCad,
                                                                    prIntegracao);
}

TTOL_OKA_EMP_TSERINSSCONTMGR* TTOL_OKA_EMP_TSERINSSCONTMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return uTOL_OKA_EMP_TMOV_SER_::CriaFolha<TTOL_OKA_EMP_TSERINSSCONTMGR>(prOwner, "TOL_OKA_EMP_TSERINSSCONT", prCad,
                                                                        prIntegracao);
}

TLancamentoNFCont* TLancamentoNFCont::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return uTOL_OKA_EMP_TMOV_SER_::CriaFolha<TLancamentoNFCont>(prOwner, "HDWF_EMP_TNFCONT", prCad, prIntegracao);
}

THDWF_EMP_TNOTASFISCAISMGR* THDWF_EMP_TNOTASFISCAISMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return uTOL_OKA_EMP_TMOV_SER_::CriaFolha<THDWF_EMP_TNOTASFISCAISMGR>(prOwner, "HDWF_EMP_TNOTASFISCAIS", prCad,
                                                                      prIntegracao);
}

}  // namespace escrita
