#pragma once
// Writers of imported goods headers: what incoming and outgoing headers share (issuer, model,
// situation, freight mode, final consumer, internal operation), the incoming writer (entry date,
// import declaration, withholdings) and the outgoing one (exit date, city, SAT equipment, PIS/COFINS
// totals, withholdings). Both leaf writers find a header written earlier in the same run (the same
// note in two files) and edit it instead of appending another. Also the writers of status-history
// rows of entries.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "import/framework/uImportacaoLancamentoPadrao.h"
#include "platform/rtl/ConjuntoChaves.h"

namespace escrita {

struct TObjConfIntRetencao;
class TOKA_EMP_TMOVSTATUS_PADRAOMGR;

class TImportacaoLancamentoEntSai : public TImportacaoLancamentoPadrao {
  KVT_CLASS(TImportacaoLancamentoEntSai, TImportacaoLancamentoPadrao)

public:
  // Looks up the country code of "BRASIL" (participants of other countries are found by name).
  explicit TImportacaoLancamentoEntSai(TComponent* prOwner);

  void ControlaSituacaoNF() override;
  void InicializaVariaveis() override;
  void SetRegistro(bool prSegundaPassada, bool prEditar) override;

  void SetEmitenteLay(int v) { FEmitenteLay = v; }
  // Trimmed, in upper case; a model given also sets the model code of the model table.
  void SetModeloLay(const std::string& v);
  void SetModeloLancamento(int v) { FModeloLancamento = v; }
  void SetCodSitNFLay(int v) { FCodSitNFLay = v; }
  void SetCIFFOBLay(int v) { FCIFFOBLay = v; }
  void SetCONSUFINALLay(int v) { FCONSUFINALLay = v; }
  void SetOPINTERNALay(bool v) { FOPINTERNALay = v; }
  // Whether a model 55 note without a valid access key is told (a file whose layout carries no key
  // turns it off).
  void SetConfereChaveNFe(bool v) { FConfereChaveNFe = v; }
  int GetModeloLancamento() const { return FModeloLancamento; }
  int GetCodSitNFLay() const { return FCodSitNFLay; }

protected:
  // The header's withholdings (deduction and withholding children made when missing); only values
  // the row does not hold yet are written.
  void LancaRetencao(bool prSaida);
  // Run keys of the header: with the found participant's CNPJ (digits) or name.
  std::string ChaveRun(bool prNome, bool prComNumeroFim) const;
  // What both run keys of the header start with: company, date, numbers, series, species, model.
  std::string InicioChaveRun(bool prComNumeroFim) const;
  // Both run keys of the header, kept for the run once it is written.
  void GuardaChavesRun(TConjuntoChaves& prNome, TConjuntoChaves& prCNPJ, bool prComNumeroFim) const;
  // The last column of the run's existence search and its value.
  void ColunaParticipante(bool prBrasil, const std::string& prNomeLay, std::string& prCampos,
                          std::vector<Variant>& prValores) const;

  int FEmitenteLay = -1;
  std::string FModeloLay = "#";
  int FCodSitNFLay = -1;
  int FCIFFOBLay = -1;
  int FModeloLancamento = 0;
  int FCONSUFINALLay = -1;
  bool FOPINTERNALay = false;
  bool FConfereChaveNFe = true;
};

class TImportacaoLancamentoEntrada : public TImportacaoLancamentoEntSai {
  KVT_CLASS(TImportacaoLancamentoEntrada, TImportacaoLancamentoEntSai)

public:
  explicit TImportacaoLancamentoEntrada(TComponent* prOwner);
  ~TImportacaoLancamentoEntrada() override;

  bool ExisteRegistro() override;
  void InicializaVariaveis() override;
  void SetRegistro(bool prSegundaPassada, bool prEditar) override;

  void SetDataEntradaEntLay(TDateTime v) { FDataEntradaEntLay = v; }
  void SetNumDILay(const std::string& v) { FNumDILay = v; }

private:
  TDateTime FDataEntradaEntLay = TDateTime(-1.0);
  std::string FNumDILay = "#";
  TConjuntoChaves FListNome, FListCNPJ;
};

class TImportacaoLancamentoSaida : public TImportacaoLancamentoEntSai {
  KVT_CLASS(TImportacaoLancamentoSaida, TImportacaoLancamentoEntSai)

public:
  explicit TImportacaoLancamentoSaida(TComponent* prOwner);
  ~TImportacaoLancamentoSaida() override;

  bool ExisteRegistro() override;
  void InicializaVariaveis() override;
  void SetRegistro(bool prSegundaPassada, bool prEditar) override;

  void SetDataSaidaLay(TDateTime v) { FDataSaidaLay = v; }
  void SetChaveTALONLay(int v) { FChaveTALONLay = v; }
  void SetCodCidadeLay(int v) { FCodCidadeLay = v; }
  void SetCidadeLay(const std::string& v) { FCidadeLay = v; }
  void SetUFLay(const std::string& v) { FUFLay = v; }
  // The exit's own participant name (written to the header).
  void SetNomeTerLay(const std::string& v) override { FNomeTerSaiLay = v; }
  void SetCodEquipSATLay(int v) { FCodEquipSATLay = v; }
  void SetNrSerieEquipSATLay(const std::string& v) { FNrSerieEquipSATLay = v; }
  void SetCNPJDestCFeLay(const std::string& v) { FCNPJDestCFeLay = v; }
  void SetChaveNFeCancLay(const std::string& v) { FChaveNFeCancLay = v; }
  void SetVLRTOTPISLay(Currency v) { FVLRTOTPISLay = v; }
  void SetVLRTOTCOFINSLay(Currency v) { FVLRTOTCOFINSLay = v; }
  void SetVLRTOTPISSTLay(Currency v) { FVLRTOTPISSTLay = v; }
  void SetVLRTOTCOFINSSTLay(Currency v) { FVLRTOTCOFINSSTLay = v; }
  void SetVLRTOTOUTLay(Currency v) { FVLRTOTOUTLay = v; }
  void SetVALORNOTALay(Currency v) { FVALORNOTALay = v; }
  // Withheld INSS of the exit: read back by the importer for the deduction writer.
  void SetRetINSS(Currency v) { FRetINSS = v; }
  Currency GetRetINSS() const { return FRetINSS; }

private:
  // The city of the exit (CODCID), unless second pass.
  void SetCidade();
  int CidadeParticipante(int prCodTer);

  TDateTime FDataSaidaLay = TDateTime(-1.0);
  int FChaveTALONLay = -1;
  TConjuntoChaves FCacheNome, FCacheCNPJ;
  int FCodCidadeLay = -1;
  int FCodEquipSATLay = -1;
  std::string FCNPJDestCFeLay = "#";
  std::string FCidadeLay = "#", FUFLay = "#";
  std::string FNomeTerSaiLay = "#";
  std::string FNrSerieEquipSATLay;
  std::string FChaveNFeCancLay = "#";
  Currency FVLRTOTPISLay = Currency(-1), FVLRTOTCOFINSLay = Currency(-1), FVLRTOTPISSTLay = Currency(-1),
           FVLRTOTCOFINSSTLay = Currency(-1), FVLRTOTOUTLay = Currency(-1);
  Currency FRetINSS = Currency(-1);
  std::map<int, int> FListaCidadesParticipantes;
  // The registered city each number of SetCodCidadeLay was found as (code, federal or IBGE code),
  // read once per run: a city is not removed while documents are imported.
  std::map<int, int> FCidadesPorNumero;
  Currency FVALORNOTALay = Currency(-1);
};

// Writers of status-history rows of entries: InicializaVariaveis, the setters, SetRegistro.
class TImportacaoLancamentoPadraoStatus {
public:
  TImportacaoLancamentoPadraoStatus() = default;
  virtual ~TImportacaoLancamentoPadraoStatus() = default;

  virtual void InicializaVariaveis();
  // Appends and posts a status row of the values given (company and key always).
  virtual void SetRegistro();

  void setOKA_EMP_TMOVSTATUS(TDAOFactory* prDAO) { FOKA_EMP_TMOVSTATUS = prDAO; }
  void SetDAOLancPadrao(TDAOFactory* prDAO) { FDAOLancPadrao = prDAO; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemStatusLay(int v) { FOrdemStatusLay = v; }
  void SetCodUsu(int v) { FCodUsu = v; }
  void SetCodTipo(int v) { FCodTipo = v; }
  void SetCodStatusLan(int v) { FCodStatusLan = v; }
  void SetJustificativa(const std::string& v) { FJustificativa = v; }
  void SetDataStatus(TDateTime v) { FDataStatus = v; }
  void SetHora(TDateTime v) { FHora = v; }
  void SetCodOriStatus(int v) { FCodOriStatus = v; }

protected:
  TDAOFactory* FOKA_EMP_TMOVSTATUS = nullptr;
  TDAOFactory* FDAOLancPadrao = nullptr;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemStatusLay = -1, FCodUsu = -1, FCodTipo = -1, FCodStatusLan = -1;
  std::string FJustificativa = "#";
  TDateTime FDataStatus = TDateTime(-1.0), FHora = TDateTime(-1.0);
  int FCodOriStatus = -1;
};

class TImportacaoLancamentoEntSaiStatus : public TImportacaoLancamentoPadraoStatus {};

class TImportacaoLancamentoSaidaStatus : public TImportacaoLancamentoEntSaiStatus {
public:
  TImportacaoLancamentoSaidaStatus() { InicializaVariaveis(); }
  // Only for an exit that did not exist before this import (or without an entry manager).
  void SetRegistro() override;
};

}  // namespace escrita
