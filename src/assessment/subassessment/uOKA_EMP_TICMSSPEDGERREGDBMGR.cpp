#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERREGDBMGR.h"

#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TICMSSPEDGERREGMGR* TOKA_EMP_TICMSSPEDGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TICMSSPEDGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TICMSSPEDGERREG", prCad, false, false, "", "TBOKA_EMP_TICMSSPEDGERREG"));
}

void TOKA_EMP_TICMSSPEDGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULAICMSSPED";
  FCampoSequencial = "BDNUMCAMPOICMSSPED";
  FCampoConfiguracao = "BDCODCONFICMSSPED";
  FTabelaFormula = "OKA_BASE_TCONFICMSSPEDFORM";
  FCampoQuadro = "BDCODQICMSSPED";
  FTabelaQuadro = "OKA_BASE_TCONFICMSSPEDQ";
}

void TOKA_EMP_TICMSSPEDGERREGMGR::Gravar() {
  if (FParser && FParser->FDAOFormulas) SetCODQICMSSPED(FParser->FDAOFormulas->CampoInteiro("BDCODQICMSSPED"));
  Post();
}

void TOKA_EMP_TICMSSPEDGERREGMGR::GravarReg(int prEmpresa, int prReferencia, double prValor, TDAOFactory& prFormulas,
                                            int prPeriodo) {
  const int wCampo = prFormulas.CampoInteiro("BDNUMCAMPOICMSSPED");
  const int wQuadro = prFormulas.CampoInteiro("BDCODQICMSSPED");
  // The rows of the key are held from the table (a row written earlier is edited, not appended again).
  const std::tuple<int, int, int> wChave{prEmpresa, prPeriodo, prReferencia};
  if (!Active() || wChave != FChaveAberta) {
    TTextoSQL w("select * from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = ");
    w << prEmpresa << " and BDCODPERIODO = " << prPeriodo << " and BDREFERENCIA = " << prReferencia;
    CommandText(w.Texto());
    FChaveAberta = wChave;
  }
  if (SearchKey("BDCODEMP;BDCODPERIODO;BDREFERENCIA;BDNUMCAMPO;BDCODQICMSSPED",
                {Variant(prEmpresa), Variant(prPeriodo), Variant(prReferencia), Variant(wCampo), Variant(wQuadro)}))
    Edit();
  else
    Append();
  SetCODEMP(prEmpresa);
  SetCODPERIODO(prPeriodo);
  SetREFERENCIA(prReferencia);
  SetNUMCAMPO(wCampo);
  SetCODQICMSSPED(wQuadro);
  FN("BDVALOR").SetAsFloat(prValor);
  Post();
}

}  // namespace escrita
