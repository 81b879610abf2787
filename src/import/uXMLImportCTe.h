#pragma once
// Importer of CT-e XML files. The entry header managers it owns recognise it by its class when they
// choose the range of the period locks of a capture-service run. The import facade hands it the
// screen's settings and reads back what the files told; the review tells it when the user confirmed
// and removes from its list of files those whose staged exits were confirmed.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;

// A file of the import list, with the access key of the document it holds (scheduler documents).
struct TArquivoImportacaoCTe {
  std::string Arquivo;
  std::string ChaveAcesso;
};

class TXMLImportCTe : public TComponent {
  KVT_CLASS(TXMLImportCTe, TComponent)

public:
  explicit TXMLImportCTe(TComponent* prOwner) : TComponent(prOwner) {}

  // ---- Settings of the facade ----------------------------------------------------------
  void SetEditModFreteEnt(int prModFrete) { FModFreteEnt = prModFrete; }
  int GetEditModFreteEnt() const { return FModFreteEnt; }
  void SetEditModFreteSai(int prModFrete) { FModFreteSai = prModFrete; }
  int GetEditModFreteSai() const { return FModFreteSai; }
  void SetEditCodTer(int prCodTer) { FCodTer = prCodTer; }
  int GetEditCodTer() const { return FCodTer; }
  void SetEditCodNat(int prCodNat) { FCodNat = prCodNat; }
  int GetEditCodNat() const { return FCodNat; }
  void SetQuebraCaptcha(bool prQuebra) { FQuebraCaptcha = prQuebra; }
  bool GetQuebraCaptcha() const { return FQuebraCaptcha; }
  void SetDataEntradas(bool prData) { FDataEntradas = prData; }
  bool GetDataEntradas() const { return FDataEntradas; }
  void SetSomenteLeitura(bool prSomenteLeitura) { FSomenteLeitura = prSomenteLeitura; }
  bool GetSomenteLeitura() const { return FSomenteLeitura; }

  // ---- Read back by the facade ------------------------------------------------------------
  std::string FCNPJEntrada;
  std::string FCNPJEmitente;
  TDateTime FDataDFe;

  // The exit-entry manager of the import (not owned).
  TDAOFactory* FLancamentoSaidaDAO = nullptr;
  // The files of the import (the folder's list).
  std::vector<TArquivoImportacaoCTe> FListaArquivos;

  // The user confirmed the import in the review.
  void SetClickImportou(bool prImportou) { FClickImportou = prImportou; }
  bool GetClickImportou() const { return FClickImportou; }

private:
  int FModFreteEnt = -1;
  int FModFreteSai = -1;
  int FCodTer = 0;
  int FCodNat = 0;
  bool FQuebraCaptcha = false;
  bool FDataEntradas = false;
  bool FSomenteLeitura = false;
  bool FClickImportou = false;
};

}  // namespace escrita
