#include "export/federal/uOKA_INT_TDACONDBMGR.h"

#include <memory>

#include "core/uUtil_YK.h"

namespace escrita {

TOKA_INT_TDACONMGR* TOKA_INT_TDACONMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TDACONMGR>(prOwner,
                                           LigacaoTabela("OKA_INT_TDACON", prCad, false, false, "", "tbOKA_INT_TDACON"));
}

TOKA_INT_TDCTFMGR* TOKA_INT_TDCTFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TDCTFMGR>(prOwner, LigacaoTabela("OKA_INT_TDCTF", prCad, false, false, "", "tbOKA_INT_TDCTF"));
}

void TOKA_INT_TDCTFMGR::getSelectMultiEmpresaRef(const TTextoSQL& prCondicao, int prReferencia) {
  TTextoSQL w("select D.* from OKA_INT_TDCTF D where (");
  w << prCondicao << ") and D.BDREFERENCIA = coalesce((select max(X.BDREFERENCIA) from OKA_INT_TDCTF X where "
                     "X.BDCODEMP = D.BDCODEMP and X.BDREFERENCIA <= "
    << prReferencia
    << "), (select min(X.BDREFERENCIA) from OKA_INT_TDCTF X where X.BDCODEMP = D.BDCODEMP)) order by D.BDCODEMP, "
       "D.BDCODIGO";
  CommandText(w.Texto());
}

TDadosDCTFExp* TOKA_INT_TDCTFMGR::GetConfiguracaoEmpresa(int prCodEmp) {
  auto w = std::make_unique<TDadosDCTFExp>();
  w->CODEMP = prCodEmp;
  for (First(); !Eof(); Next()) {
    if (GetCODEMP() != prCodEmp) continue;
    w->ConfiguracaoValida = true;
    w->CODIGO = GetCODIGO();
    w->CODLUCRO = GetCODLUCRO();
    w->CODQUAL = GetCODQUAL();
    w->CRIVARMCAM = GetCRIVARMCAM();
    w->TPDECLARACAO = GetTPDECLARACAO();
    w->SITUACAO = GetSITUACAO();
    w->LEVBALANCO = GetLEVBALANCO();
    w->COMDEBSCP = GetCOMDEBSCP();
    w->DCTFSEMANOANT = GetDCTFSEMANOANT();
    w->INIATVMESDEC = GetINIATVMESDEC();
    w->DTEVENTO = GetDTEVENTO();
    w->NUMRECIBO = GetNUMRECIBO();
    w->BDSITPJMESDEC = GetSITPJMESDEC();
    break;
  }
  return w.release();
}

}  // namespace escrita
