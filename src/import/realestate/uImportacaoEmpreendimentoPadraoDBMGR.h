#pragma once
// Base of the real-estate file importers: comma-separated text files of one company, one record per
// line that is not blank (no header line). Each concrete importer names its target manager and
// import record in CriaDAONodos and fills the record from the current line in PreencheRegistro; the
// base reads the fields by position, finds the development, unit, participant and operation a line
// names (once per run and key), hands out running orders within a parent and, at the end, opens the
// review of the rows staged.
//
// Values are read strictly: a field past the end of the line or empty is "not given" (the import
// records' markers); a field that is not what its position holds (a number, an amount, a date) is
// an error of its line, listed with the line's number, and the line is not imported.

#include <map>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TImportacaoEmpreendimentoPadraoMGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TImportacaoEmpreendimentoPadraoMGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  using TImportacao_Empresa_DataIniFim_MGR::TImportacao_Empresa_DataIniFim_MGR;
  ~TImportacaoEmpreendimentoPadraoMGR() override;

  bool Inicializa() override;
  // The caches emptied; the concrete importer then creates its target manager and record.
  void CriaDAONodos() override;
  // Reads the file: every line that is not blank, numbered from 1 (blank lines take no number), is
  // handed to PreencheRegistro; then the review (also when a line raised, which then goes on to the
  // caller).
  void Execute() override;
  // "Não há dados a serem importados!" when nothing was staged; otherwise the review screen.
  void ChamaProcessoTreeView() override;
  // The target manager (created by the concrete importer, owned by the importer).
  TDAOFactory* GetDAO() const { return FDAO; }
  const std::string& GetDescricaoImportacao() const { return FDescricaoImportacao; }

  // ---- the fields of the current line, by position from 0
  // Double quotes removed and trimmed; "#" past the end or when empty.
  std::string GetStrArray(int prPos) const;
  // -1 past the end or empty; a text that is not an integer is an error of the line (-1).
  int GetIntArray(int prPos);
  // 0 past the end or empty. "1.234,56" and "1234,56" are 1234.56, "1.5" is 1.5 (a point is the
  // decimal separator only where there is no comma); anything else is an error of the line (0).
  Currency GetCurrArray(int prPos);
  // ddmmyyyy: -1 past the end or empty; 0 (and an error of the line) for a text that is no date.
  TDateTime GetDateArray(int prPos);
  // MMYYYY as YYYYMM; -1 past the end, for another length or a text that is not a month.
  int GetRefArray(int prPos) const;
  // True for "SIM" or "S" (any case).
  bool GetBoolArray(int prPos) const;
  // As GetStrArray, with a "-" before the last three (CEP) or four (phone) characters when it has none.
  std::string GetCEPArray(int prPos) const;
  std::string GetFoneArray(int prPos) const;
  // Whether the current line met an error; the concrete importer then writes nothing of it.
  bool GetLinhaComErro() const { return FLinhaComErro; }
  int GetLinhaAtual() const { return FLinhaAtual; }

  // ---- look-ups of one run (each key queried once), values bound, names matched exactly
  // (trimmed, any case)
  // The participant of a CNPJ/CPF (any punctuation): nullptr, after an attention, when it is not 11
  // or 14 digits long or is not registered.
  const TDadosTerceiro* GetTerceiro(const std::string& prCNPJ);
  // The company's development of that name whose type and nature have those file codes (two
  // characters, "1" is "01"); nullptr when none.
  const TDadosEmpre* GetEmpreendimento(const std::string& prNome, const std::string& prTipo,
                                           const std::string& prNat);
  // The unit of that description in the development (any development when prCodEmpren is 0);
  // nullptr when none or when several units of the company carry it.
  const TDadosUnidImob* GetUnidade(const std::string& prNome, int prCodEmpren);
  // The company's stored operation of the unit, contract date and participant (prCodTer 0: any),
  // with its payment of prDataPgto when that is a date (its cancellation date as text, empty when
  // none); nullptr when none.
  const TDadosLanOperImob* GetOperacao(int prCodEmpren, int prCodUnid, TDateTime prDataCont, int prCodTer,
                                       TDateTime prDataPgto);
  // The next running order under the parent prChave of this run: 1, 2, 3 ... (ConsomeOrdem takes
  // it once the row is written).
  int GetOrdemSeq(const std::string& prChave);
  void ConsomeOrdem(const std::string& prChave);

protected:
  // Fills the import record from the current line and writes it (prChaveSeq: the line's number).
  virtual void PreencheRegistro(int prChaveSeq) = 0;
  // An error of the current line (the line's number first).
  void ErroLinha(const std::string& prMensagem);
  // A refusal of the current line: prPrefixo (what the line is) followed by prMotivo.
  void Recusa(const std::string& prPrefixo, const std::string& prMotivo);
  // The development of positions 0 to 2 and the unit of position 3 (in that development, or among
  // all the company's units with prUnidadeNaEmpresa); nullptr after the refusal naming the one not
  // found.
  const TDadosEmpre* EmpreendimentoDaLinha(const std::string& prPrefixo);
  const TDadosUnidImob* UnidadeDaLinha(const std::string& prPrefixo, const TDadosEmpre& prEmpre,
                                      bool prUnidadeNaEmpresa = false);

  TDAOFactory* FDAO = nullptr;
  std::string FDescricaoImportacao;

private:
  // The field text of prPos with double quotes removed, trimmed; false past the end.
  bool Campo(int prPos, std::string& prTexto) const;
  std::map<std::string, TDadosEmpre> FListaEmpre;
  std::map<std::string, TDadosUnidImob> FListaUnidImob;
  std::map<std::string, TDadosTerceiro> FListaTer;
  std::map<std::string, TDadosLanOperImob> FListaLanOperImob;
  std::map<std::string, int> FListaOrdemSeq;
  bool FLinhaComErro = false;
  int FLinhaAtual = 0;
};

}  // namespace escrita
