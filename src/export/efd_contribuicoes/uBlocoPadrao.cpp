// The register counter and the writer base of the EFD Contribuições export.

#include "export/efd_contribuicoes/uBlocoPadrao.h"

#include <algorithm>

#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoPadrao_ {

// A text made of one repeated character once every sign is removed.
bool UmCaractereRepetido(const std::string& prTexto) {
  const std::string w = TiraTodosSinais(prTexto);
  if (w.empty()) return false;
  return w.find_first_not_of(w[0]) == std::string::npos;
}

std::string TextoDoCampo(TDAOFactory& prDao, const char* prCampo) {
  TField* f = prDao.FindField(prCampo);
  return f ? f->AsString() : std::string();
}

int InteiroDoCampo(TDAOFactory& prDao, const char* prCampo) {
  TField* f = prDao.FindField(prCampo);
  return f ? f->AsInteger() : 0;
}

}  // namespace uBlocoPadrao_

using namespace uBlocoPadrao_;

// ---- writer base -----------------------------------------------------------------------------------

TBlocoPadrao::TBlocoPadrao(TComponent* AOwner, TDaoAgregado* prDaoAgregado)
    : TComponent(AOwner),
      FContaRegistros(std::make_unique<TContaRegistros>()),
      FDaoAgregado(prDaoAgregado),
      FListaBlocoPrinc(std::make_unique<TStringListWriter>()) {}

TBlocoPadrao::~TBlocoPadrao() = default;

void TBlocoPadrao::SetDadosBlocoPrincipal(TStringListWriter&) {}

TParserFormulaKVT* TBlocoPadrao::GetParserFormulaKVT() {
  if (!FParserFormulaKVT) FParserFormulaKVT = new TParserFormulaKVT(this);
  return FParserFormulaKVT;
}

TInconsistencias_KVT* TBlocoPadrao::Inconsistencias() const {
  auto* wDono = dynamic_cast<TDonoBlocos*>(Owner());
  return wDono ? wDono->GetInconsistencias() : nullptr;
}

std::string TBlocoPadrao::IdExecucao() const {
  auto* wDono = dynamic_cast<TDonoBlocos*>(Owner());
  return wDono ? wDono->GetIdExecucao() : std::string();
}

void TBlocoPadrao::AddLinha(TStringListWriter& prLista, const arquivo::TRegistro& prRegistro,
                            std::span<const arquivo::TValorCampo> prValores) {
  prLista.Add(FContaRegistros->Linha(prRegistro, prValores));
}

void TBlocoPadrao::EnquadraBloco(TStringListWriter& prListaPrincipal, const std::string& prBloco, bool prTemMovimento,
                                 const std::function<void()>& prAposAbertura) {
  prListaPrincipal.Add(FContaRegistros->LinhaAbertura(prBloco + "001", prTemMovimento));
  if (prAposAbertura) prAposAbertura();
  prListaPrincipal.AddStrings(*FListaBlocoPrinc);
  prListaPrincipal.Add(FContaRegistros->LinhaEncerramento(prBloco + "990"));
}

bool TBlocoPadrao::ExportaParticipante(TDAOFactory& prDaoLan) {
  const int wCodTer = InteiroDoCampo(prDaoLan, "BDCODTER");
  if (wCodTer == 0) return false;
  TField* wModelo = prDaoLan.FindField("BDMODELO");
  if (!wModelo || Trim(wModelo->AsString()) != "65") return true;
  if (wCodTer <= 0) return false;
  if (InteiroDoCampo(prDaoLan, "BDCODPAISTER") != 30) return true;
  const std::string wDocumento = TextoDoCampo(prDaoLan, "BDCGCTER");
  return TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(SoNumeros(wDocumento)) && !UmCaractereRepetido(wDocumento);
}

TCOD_CTA* TBlocoPadrao::fGuardaCODCTA(const std::string& prConta, const std::string& prAnoConta,
                                      const std::string& prPlaPadrao, const std::string& prContaRef,
                                      const std::string& prPlaPadraoRef, const std::string& prCTALON,
                                      const std::string& prReg, const std::string& prChave,
                                      const std::string& prCODCTA) {
  if (Trim(prConta).empty() && Trim(prAnoConta).empty() && Trim(prPlaPadrao).empty()) return nullptr;
  TGuardaCodigo& wColetor = *FDaoAgregado->FListaCodigos;
  TCOD_CTA* wConta = wColetor.GetConta(prConta, prPlaPadrao);
  std::unique_ptr<TCOD_CTA> wNova;
  if (!wConta) {
    wNova = std::make_unique<TCOD_CTA>();
    wNova->SetDT_ALT(FDaoAgregado->FDataIni);
    wNova->SetCOD_TPLA(prConta);
    wNova->SetANO(prAnoConta);
    wNova->SetCOD_PLAPADRAO(prPlaPadrao);
    wNova->SetCOD_TPLAREF(prContaRef);
    wNova->SetCOD_PLAPADRAOREF(prPlaPadraoRef);
    if (FContaDosBlocosMemoria)
      wNova->SetCTALON(FDaoAgregado->FExportaContaContabil ? prCODCTA : prCTALON);
    else if (FDaoAgregado->FExportaContaContabil)
      wNova->SetCTALON(prCODCTA.empty() ? prConta : prCODCTA);
    else if (!prCTALON.empty())
      wNova->SetCTALON(prCTALON);
    wConta = wNova.get();
  } else if (!Trim(prContaRef).empty() && !Trim(prPlaPadraoRef).empty() && wConta->COD_TPLAREF.empty() &&
             wConta->COD_PLAPADRAOREF.empty()) {
    wConta->SetCOD_TPLAREF(prContaRef);
    wConta->SetCOD_PLAPADRAOREF(prPlaPadraoRef);
  }

  std::string wTexto;
  const std::string wEmpresa = std::to_string(FDaoAgregado->GetCodEmpSelecao());
  if (prChave.empty() && prContaRef.empty())
    wTexto = prReg;
  else if (prConta.empty())
    wTexto = "Empresa: " + wEmpresa + " código/chave : " + prChave +
             ". Lançamento não contabiliza, porém conta referencial é obrigatória para o registro " + prReg;
  else if (prContaRef.empty() && !prReg.empty() && !prChave.empty())
    wTexto = "Empresa: " + wEmpresa + " código/chave : " + prChave + ". Conta " + prConta +
             (FContaDosBlocosMemoria ? " - Conta referencial é obrigatória para o registro "
                                     : " - Conta referencial não informada para o registro ") +
             prReg;
  if (!wTexto.empty())
    if (TInconsistencias_KVT* wLista = Inconsistencias())
      wLista->Add_Informativo(wTexto, "Conta referencial não informada", true);

  wConta->SetCODEMP(FDaoAgregado->GetCodEmpAtual());
  if (wNova) {
    // An account without code is answered but not collected: the collector keeps it for the run.
    std::unique_ptr<TCOD_CTA> wDevolvida = wColetor.AddCOD_CTA(std::move(wNova));
    if (wDevolvida) wColetor.GuardaNaoColetada(std::move(wDevolvida));
  }
  return wConta;
}

std::string TBlocoPadrao::GetCodProdSaida(TDAOFactory& prDao) {
  const std::string wSaida = TextoDoCampo(prDao, "BDCODSAIDA");
  if (!wSaida.empty()) return wSaida;
  const int wProd = InteiroDoCampo(prDao, "BDCODPROD");
  return wProd > 0 ? std::to_string(wProd) : std::string();
}

std::string TBlocoPadrao::GetCodProdSaidaSetSearch(TDAOFactory& prDao) { return TextoDoCampo(prDao, "BDCODSAIDA"); }

std::string TBlocoPadrao::GetConfCFOP(int prCFOP) {
  if (prCFOP <= 0) return "";
  return std::to_string(prCFOP).substr(0, 4);
}

}  // namespace escrita::contribuicoes
