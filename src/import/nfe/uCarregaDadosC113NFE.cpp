#include "import/nfe/uCarregaDadosC113NFE.h"

#include "core/uClasses_YK.h"
#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

void TCarregaDadosC113NFE::CarregaDados(bool prIsSped) {
  TCarregaDadosOutrasInfoNFEPadrao::CarregaDados(prIsSped);
  if (FC113Sai && FC113Sai->GetDAOC113() && FDadosCargaAtual) AbreLinhaSessaoChave(*FC113Sai->GetDAOC113(), *FDadosCargaAtual);
}

void TCarregaDadosC113NFE::CheckWrite() {
  if (!FC113Sai || !FC113Sai->GetDAOC113()) return;
  TDAOFactory& d = *FC113Sai->GetDAOC113();
  if (!d.GetHugeFileForTpIntegracao()) return;
  d.CommitRetanning();
  d.pLimparDao();
}

void TCarregaDadosC113NFE::SetDadosC113() {
  if (!FDadosCargaAtual) return;
  if (FDadosCargaAtual->GetMovimento() == 0)
    SetDadosC113Sai();
  else if (FDadosCargaAtual->GetMovimento() == 1)
    SetDadosC113Ent();
}

void TCarregaDadosC113NFE::Preenche(TImportacaoC113Padrao& w) {
  const TDadosChavesNFEOutrasInfo& x = *FDadosCargaAtual;
  w.InicializaVariaveis();
  w.SetCODEMP_Lay(x.GetCodEmp());
  w.SetCHAVE_Lay(x.GetChave());
  w.SetORDEMIC_Lay(x.GetOrdemC110());
  w.SetORDEMDOCFREF_Lay(x.GetOrdem());
  w.SetCHAVENFE_Lay(x.GetChaveNFE());
  w.SetCODDOCFIS_Lay(CampoInteiro("Modelo", 1));
  // The writer takes the document type from the model's text.
  w.SetDOCFIS_Lay(Campo("Modelo", 1));
  w.SetDTEMISSAO_Lay(Pagina().GetCampoData("Data de emissão", 1));
  w.SetSERIE_Lay(Campo("Série", 1));
  w.SetNUMDOC_Lay(CampoInteiro("Número", 1));
  // The issuer's CNPJ compared without punctuation, the letters of one of letters and digits kept.
  if (TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(Campo("CNPJ", 2)) != TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(FCNPJEmpresa)) {
    w.SetINDOPER_Lay(0);
    w.SetINDEMIT_Lay(1);
  } else {
    const std::string wOper = SoNumeros(Campo("Tipo da Operação", 1));
    w.SetINDOPER_Lay(wOper.empty() || wOper.size() > 9 ? 0 : std::stoi(wOper));
    w.SetINDEMIT_Lay(0);
  }
}

void TCarregaDadosC113NFE::SetDadosC113Ent() {
  if (!FC113Ent) return;
  if (FC113Ent->GetDAOC113()) PosicionaMestres(*FC113Ent->GetDAOC113(), *FDadosCargaAtual);
  Preenche(*FC113Ent);
  FC113Ent->SetCODTER_Lay(GetParticipanteBanco(*FC113Ent));
  FC113Ent->SetRegistro();
}

void TCarregaDadosC113NFE::SetDadosC113Sai() {
  if (!FC113Sai) return;
  if (FC113Sai->GetDAOC113() && !FC113Sai->GetDAOC113()->GetHugeFileForTpIntegracao())
    PosicionaMestres(*FC113Sai->GetDAOC113(), *FDadosCargaAtual);
  Preenche(*FC113Sai);
  if (FCodTerSai > 0) {
    FC113Sai->SetCODTER_Lay(FCodTerSai);
    FC113Sai->SetCNPJTer_Lay(FCNPJTerSai);
    FC113Sai->SetNomeTer_Lay(FNomeTerSai);
  }
  FC113Sai->SetRegistro();
}

}  // namespace escrita
