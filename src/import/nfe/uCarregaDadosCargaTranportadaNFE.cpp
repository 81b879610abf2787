#include "import/nfe/uCarregaDadosCargaTranportadaNFE.h"

#include "core/uClasses_YK.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "import/writers/uImportacaoMovSaiD160.h"

namespace escrita {

TDAOFactory* TCarregaDadosCargaTranportadaNFE::Gerente(bool prIsSped) const {
  if (prIsSped) return FD162 ? static_cast<TDAOFactory*>(FD162->GetDAOD162()) : nullptr;
  return FCarTr ? static_cast<TDAOFactory*>(FCarTr->GetDAOCarTr()) : nullptr;
}

void TCarregaDadosCargaTranportadaNFE::CarregaDados(bool prIsSped) {
  TCarregaDadosOutrasInfoNFEPadrao::CarregaDados(prIsSped);
  if (TDAOFactory* m = Gerente(prIsSped); m && FDadosCargaAtual) AbreLinhaSessaoChave(*m, *FDadosCargaAtual);
}

void TCarregaDadosCargaTranportadaNFE::CheckWrite() {
  TDAOFactory* m = Gerente(FImportacaoSped);
  if (!m || !m->GetHugeFileForTpIntegracao()) return;
  m->CommitRetanning();
  m->pLimparDao();
}

void TCarregaDadosCargaTranportadaNFE::SetDadosD162() {
  if (!FD162 || !FDadosCargaAtual) return;
  const TDadosChavesNFEOutrasInfo& x = *FDadosCargaAtual;
  TImportacaoMovSaiD162& w = *FD162;
  if (TDAOFactory* d = Gerente(true); d && !d->GetHugeFileForTpIntegracao()) PosicionaMestres(*d, x);
  w.InicializaVariaveis();
  w.SetCodEmpLay(x.GetCodEmp());
  w.SetChaveLay(x.GetChave());
  w.SetOrdemCarTransLay(x.GetOrdemD160());
  w.SetChaveNFELay(x.GetChaveNFE());
  w.SetCodDocFisLay(Campo("Modelo", 1));
  w.SetDtDocLay(Pagina().GetCampoData("Data de emissão", 1));
  w.SetSerieLay(Campo("Série", 1));
  w.SetNrDocLay(CampoInteiro("Número", 1));
  const Currency wTotal = CampoValor("Valor Total da NFe", 5);
  w.SetVlrDocLay(wTotal);
  w.SetVlrMerLay(wTotal);
  if (FListaChaves && FListaChaves->Count() > 0) {
    // The writer adds onto a row it finds: the page's volumes and weights replace the staged ones.
    if (TDAOFactory* d = Gerente(true);
        d && d->SearchKey("BDCODEMP;BDCHAVE;BDCHAVENFE",
                          {Variant(x.GetCodEmp()), Variant(x.GetChave()), Variant(ChaveNFeMascarada(x.GetChaveNFE()))})) {
      d->Edit();
      for (const char* c : {"BDQTDVOL", "BDPESOBRUTO", "BDPESOLIQ"}) d->FieldByName(c).SetAsCurrency(Currency());
      d->Post();
    }
    w.SetQtdVolLay(CampoValor("Quantidade", 6));
    w.SetPesoBrutoLay(CampoValor("Peso Bruto", 6));
    w.SetPesoLiqLay(CampoValor("Peso Líquido", 6));
  }
  w.SetRegistro();
}

void TCarregaDadosCargaTranportadaNFE::SetDadosSaiCartr() {
  if (!FCarTr || !FDadosCargaAtual) return;
  const TDadosChavesNFEOutrasInfo& x = *FDadosCargaAtual;
  TImportacaoMovSaiCarTr& w = *FCarTr;
  if (TDAOFactory* d = Gerente(false); d && !d->GetHugeFileForTpIntegracao()) PosicionaMestres(*d, x);
  w.InicializaVariaveis();
  w.SetCodEmpLay(x.GetCodEmp());
  w.SetChaveLay(x.GetChave());
  w.SetChaveNFELay(x.GetChaveNFE());
  w.SetModelNotaLay(CampoInteiro("Modelo", 1, -1));
  w.SetDataEmiLay(Pagina().GetCampoData("Data de emissão", 1));
  w.SetSerieNotaLay(Campo("Série", 1));
  w.SetNrNotaLay(CampoInteiro("Número", 1));
  const Currency wTotal = CampoValor("Valor Total da Nota Fiscal", 1);
  w.SetValTotLay(wTotal);
  w.SetValMercLay(wTotal);
  w.SetRegistro();
}

}  // namespace escrita
