#pragma once
// Importer of NF-e XML files. The entry header managers it owns take the range of the period locks
// of a checking run from its date edits. The import facade hands it the screen's settings through
// its setters and reads back what the files told (issuer, recipient, DF-e date, kind of note); the
// review tells it when the user confirmed the import.

#include <string>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TEditData;
class TDAOFactory;

class TXMLImportNFe : public TComponent, public IPeriodoImportacao {
  KVT_CLASS(TXMLImportNFe, TComponent)

public:
  explicit TXMLImportNFe(TComponent* prOwner);

  // First and last date of the import (owned by the importer).
  TEditData* FEditDataIni = nullptr;
  TEditData* FEditDataFin = nullptr;

  TDateTime GetDataIniPeriodo() const override;
  TDateTime GetDataFimPeriodo() const override;

  // ---- Settings of the facade ----------------------------------------------------------
  void SetCodNat(int prCodNat) { FCodNat = prCodNat; }
  int GetCodNat() const { return FCodNat; }
  void SetTer(int prCodTer) { FCodTer = prCodTer; }
  int GetTer() const { return FCodTer; }
  // Notes of entry are stored with the entry date of the file (true) or of the screen (false).
  void SetDataEntradas(bool prData) { FDataEntradas = prData; }
  bool GetDataEntradas() const { return FDataEntradas; }
  // Kind of document imported (the facade's document type).
  void SetModelo(int prModelo) { FModelo = prModelo; }
  int GetModelo() const { return FModelo; }
  // The configured actions on inconsistencies (not owned).
  void SetAcoesInconsistenciaDAO(TDAOFactory* prDAO) { FAcoesInconsistencia = prDAO; }
  TDAOFactory* GetAcoesInconsistenciaDAO() const { return FAcoesInconsistencia; }
  void SetQuebrarCaptchaManual(bool prManual) { FQuebrarCaptchaManual = prManual; }
  bool GetQuebrarCaptchaManual() const { return FQuebrarCaptchaManual; }
  void SetPagamento(bool prPagamento) { FPagamento = prPagamento; }
  bool GetPagamento() const { return FPagamento; }
  void SetDataExtemporanea(TDateTime prData) { FDataExtemporanea = prData; }
  TDateTime GetDataExtemporanea() const { return FDataExtemporanea; }
  void SetDigitarCaptcha(bool prDigitar) { FDigitarCaptcha = prDigitar; }
  bool GetDigitarCaptcha() const { return FDigitarCaptcha; }
  // What to import (the facade's choice of notes, as text).
  void SetDadosImportar(const std::string& prDados) { FDadosImportar = prDados; }
  const std::string& GetDadosImportar() const { return FDadosImportar; }
  // The import only shows what it would do (the base's read-only switch).
  void SetSomenteLeitura(bool prSomenteLeitura) { FSomenteLeitura = prSomenteLeitura; }
  bool GetSomenteLeitura() const { return FSomenteLeitura; }
  // The company's own-issue notes are imported as entries.
  bool FLancEntEmissaoPropria = false;

  // ---- Read back by the facade ------------------------------------------------------------
  std::string FCNPJEmitente;
  std::string FCNPJDestinatario;
  TDateTime FDataDFe;
  int FTipoNFe = 0;

  // The user confirmed the import in the review.
  void SetClickImportou(bool prImportou) { FClickImportou = prImportou; }
  bool GetClickImportou() const { return FClickImportou; }

private:
  int FCodNat = 0;
  int FCodTer = 0;
  bool FDataEntradas = false;
  int FModelo = 0;
  TDAOFactory* FAcoesInconsistencia = nullptr;
  bool FQuebrarCaptchaManual = false;
  bool FPagamento = false;
  TDateTime FDataExtemporanea;
  bool FDigitarCaptcha = false;
  std::string FDadosImportar;
  bool FSomenteLeitura = false;
  bool FClickImportou = false;
};

}  // namespace escrita
