// What a block P generation run stores.

#include "export/efd_contribuicoes/blocop/uOKA_EMP_TBLOCOPGERDBMGR.h"

#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

TOKA_EMP_TBLOCOPGERMGR* TOKA_EMP_TBLOCOPGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBLOCOPGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBLOCOPGER", prCad, false, false, "", "TBOKA_EMP_TBLOCOPGER"));
}

TResultadoCPRB TOKA_EMP_TBLOCOPGERMGR::GeraMes(TConexaoBanco& prConexao, int prEmpresa, int prReferencia) {
  return GeraCPRB(prConexao, prEmpresa, prReferencia, FTipoApuracao);
}

TOKA_EMP_TBLOCOPGERREGMGR* TOKA_EMP_TBLOCOPGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBLOCOPGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBLOCOPGERREG", prCad, false, false, "", "TBOKA_EMP_TBLOCOPGERREG"));
}

void TOKA_EMP_TBLOCOPGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULABLOCOP";
  FCampoSequencial = "BDNUMCAMPOBLOCOP";
  FCampoConfiguracao = "BDCODCONFBLOCOP";
  FTabelaFormula = "OKA_BASE_TCONFBLOCOPFORM";
  FCampoConfCadEmp = "BDCODCONFBLOCOP";
  FCampoQuadro = "BDCODQBLOCOP";
  FTabelaQuadro = "OKA_BASE_TCONFBLOCOPQ";
  // The header of a run is the run's own table (OKA_EMP_TBLOCOPGER); its value rows go with it when
  // the run is made again.
  FTabelaApuracao = "OKA_EMP_TBLOCOPGERREG";
}

void TOKA_EMP_TBLOCOPGERREGMGR::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  if (FParser && FParser->FDAOFormulas) {
    SetCODQBLOCOP(FParser->FDAOFormulas->CampoInteiro("BDCODQBLOCOP"));
    SetCODCONFBLOCOP(FParser->FDAOFormulas->CampoInteiro("BDCODCONFBLOCOP"));
  }
  Post();
}

void TOKA_EMP_TBLOCOPGERREGMGR::GravarReg(int emp, int ref, int per, int codConf, TDAOFactory& prDao, double valor,
                                          int prConfAtu) {
  const int wCampo = prDao.CampoInteiro("BDNUMCAMPOBLOCOP");
  const int wQuadro = prDao.CampoInteiro("BDCODQBLOCOP");
  // The rows of the company, period code and reference are held from the table, so a field stored
  // earlier in the run is found and edited.
  const TChave wChave{emp, per, ref};
  if (!FAberta || !Active() || !(wChave == FChaveAberta)) {
    TTextoSQL w("select * from OKA_EMP_TBLOCOPGERREG where BDCODEMP = ");
    w << emp << " and BDCODPERIODO = " << per << " and BDREFERENCIA = " << ref << " and BDREINF = FALSE";
    CommandText(w.Texto());
    FChaveAberta = wChave;
    FAberta = true;
  }
  if (SearchKey("BDCODEMP;BDCODPERIODO;BDREFERENCIA;BDNUMCAMPO;BDCODQBLOCOP;BDCODCONFBLOCOP",
                {Variant(emp), Variant(per), Variant(ref), Variant(wCampo), Variant(wQuadro), Variant(prConfAtu)}))
    Edit();
  else
    Append();
  // The rows this manager writes are block P's (a Reinf run stores its own apart).
  FieldByName("BDREINF").SetAsBoolean(false);
  SetCODEMP(emp);
  SetCODPERIODO(per);
  SetREFERENCIA(ref);
  SetNUMCAMPO(wCampo);
  SetCODQBLOCOP(wQuadro);
  SetVALOR(Currency(valor));
  SetCODCONFBLOCOP(codConf);
  Post();
}

TOKA_EMP_TBLOCOPGER_FILIALMGR* TOKA_EMP_TBLOCOPGER_FILIALMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBLOCOPGER_FILIALMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBLOCOPGER_FILIAL", prCad, false, false, "", "TBOKA_EMP_TBLOCOPGER_FILIAL"));
}

TOKA_EMP_TBLOCOPGER_CFOPMGR* TOKA_EMP_TBLOCOPGER_CFOPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBLOCOPGER_CFOPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBLOCOPGER_CFOP", prCad, false, false, "", "tbOKA_EMP_TBLOCOPGER_CFOP"));
}

TOKA_EMP_TBLOCOPGER_NCONTMGR* TOKA_EMP_TBLOCOPGER_NCONTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBLOCOPGER_NCONTMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBLOCOPGER_NCONT", prCad, false, false, "", "tbOKA_EMP_TBLOCOPGER_NCONT"));
}

}  // namespace escrita::contribuicoes
