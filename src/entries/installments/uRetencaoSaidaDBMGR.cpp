/*
 * Binds the withholding row of an outgoing entry to its screen and to the staging table of an
 * import session. CreateMgr picks the table, and the load and save overrides run the inherited
 * step first and then handle the indicator and the revenue type. Show and the import review only
 * supply a screen name to inherited code.
 */
#include "entries/installments/uRetencaoSaidaDBMGR.h"

#include "entries/sped/DecisaoSaidaSessao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TRetencaoSaidaMGR* TRetencaoSaidaMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TRetencaoSaidaMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIRET", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TMOVSAIRET", 2000));
  w->SetTipoAgregacaoTreeView(2);
  if (prIntegracao) w->SetFieldsContainerName("FieldsContainerRetencaoSai");
  return w;
}

std::string GetDeleteSessaoSaidasConsistentes(const std::string& prTabela, int prSessao) {
  TTextoSQL w("delete from ");
  w.Identificador(prTabela);
  // The alias R has to match the one passed to SaidaMantidaNaSessao, whose condition is negated
  // here so that the exits it keeps survive the delete.
  w << " R where R.BDSESSAO = " << prSessao
    << " and not " << SaidaMantidaNaSessao("R");
  return w.Texto();
}

std::string TRetencaoSaidaMGR::GetDeleteHugeFileForTpIntegracao() {
  return GetDeleteSessaoSaidasConsistentes(GetTableName(), GetSessaoImp());
}

bool TRetencaoSaidaMGR::GravaTemporarioNaBase() { return true; }

void TRetencaoSaidaMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TRetencaoSaida::GetInconsistenciaHugeFile(prLista);
}

bool TRetencaoSaidaMGR::Inicializa() {
  TRetencaoSaida::Inicializa();
  // Raw units are ten-thousandths, so 350 means 3.5 %. It is set after the inherited
  // initialization so that this rate is the one left in force.
  SetPER_INSSRET(Currency::FromRaw(350));  // 0.0350
  FCODIND_NAT_RETMGR = nullptr;
  FcbTipoNatRec = nullptr;
  return true;
}

void TRetencaoSaidaMGR::CarregarDados() {
  TRetencaoSaida::CarregarDados();
  if (IsEmpty()) return;
  CarregaIndicadorNatRet(FCODIND_NAT_RETMGR);
  // For a new row the combo is left as the screen has it.
  if (EditandoArmazenado()) CarregaTipoNatRec(FcbTipoNatRec);
}

void TRetencaoSaidaMGR::SetDados() {
  TRetencaoSaida::SetDados();
  if (FCODIND_NAT_RETMGR) SetCODIND_NAT_RET(GetValorEdit(FCODIND_NAT_RETMGR));
  // Any negative index is stored as -1, so clearing the choice overwrites an earlier type; an
  // unbound combo leaves the column alone.
  if (FcbTipoNatRec) SetTipoNatRec(FcbTipoNatRec->ItemIndex() < 0 ? -1 : FcbTipoNatRec->ItemIndex());
}

void TRetencaoSaidaMGR::Show(TComponent* prSender) {
  SetNomeForm("TFrRetencaoSaida");
  TRetencaoSaida::Show(prSender);
}

void TRetencaoSaidaMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet) {
  AbreGridImportacao(prSender, prDataSet, "TfrImportacaoGrid_RetencaoSaida");
}

}  // namespace escrita
