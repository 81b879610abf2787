#pragma once
// The national NF-e portal's complete-query page of one access key, read back by caption and tab,
// and turned into the NF-e document (nfeProc) the XML import reads, so that a note imported by key
// is written by the very steps of the XML import and gives the same rows.
//
// Page addressing: a field is its tab and its caption; repeated groups carry the 1-based position
// right after the caption's opening parenthesis ("Código do Produto(2)"). Captions with and
// without a blank before "(" are different captions. A caption the page lacks reads as "".
// Tabs: 1 note, 2 issuer, 3 recipient, 4 products and services, 5 totals, 6 transport, 7 billing,
// 8 additional information. The note's situation is tab 1 "Situação" (a text naming a
// cancellation or a denial), its cancellation moment tab 1 "Data/Hora do Cancelamento".

#include <string>

#include "core/uYKTypes.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TPaginaNFe;

class TLeitorPaginaNFe {
public:
  explicit TLeitorPaginaNFe(const TPaginaNFe& prPagina) : FPagina(prPagina) {}

  // The text beside the caption on the tab ("" when the page has none).
  std::string GetCampo(const std::string& prCaption, int prAba) const;
  // The caption of position prInd of a repeated group (the caption ends with its "(").
  std::string GetCampoItem(const std::string& prCaption, int prInd, int prAba = 4) const;
  // A displayed amount ("1.234,56"): empty when the text is empty or not a number.
  static bool LeValor(const std::string& prTexto, Currency& prValor);
  Currency GetValor(const std::string& prCaption, int prAba) const;
  Currency GetValorItem(const std::string& prCaption, int prInd, int prAba = 4) const;

  // 0 authorised, 2 cancelled, 4 denied.
  int GetSituacaoNota() const;
  std::string GetDataCancelamento() const;
  // The issuer's (tcEmit) or recipient's (tcDest) document: "CNPJ", else "CNPJ/CPF", else "CPF"
  // of tab 2 or 3, as shown; any other role gives "".
  std::string GetCNPJ(TTipoCNPJ prTipoCNPJ) const;
  // The access key as shown on tab 1 ("Chave de Acesso"), its digits.
  std::string GetChave() const;
  // Payment condition: the digits of "Forma de Pagamento"; without any, 1 when the billing tab
  // shows a "Número" or a "Valor(1)", else 0.
  int fGetCondPgto() const;
  // FCP withheld by substitution of an item, else its plain FCP.
  Currency GetValorFCP(int prInd) const;
  // The item's ICMS situation as written: origin + two digits of "Tributação do ICMS(", else the
  // three digits of the Simples Nacional situation (prSimples set).
  std::string GetSituacaoICMS(int prInd, bool& prSimples) const;
  // Number of items: positions 1, 2, ... while "Código do Produto(" n is not empty.
  int GetQtdProdutos() const;

  // A displayed date (dd/mm/yyyy, optionally with hh:mm[:ss] and a zone) as an XML date-time
  // ("yyyy-mm-ddThh:mm:ss-03:00"); false when the text is not a date.
  static bool DataXML(const std::string& prTexto, std::string& prDataHora, std::string& prData);
  // A batch date by its digits: year-month-day first, then day/month/year; "" when neither.
  static std::string DataLoteXML(const std::string& prTexto);

  // The note as an nfeProc document (protocol status 100, 101 when cancelled with the cancellation
  // moment as its receipt, 302 when denied); the Social Security withheld goes only with its base. False, with the reason in prErro, when a date the page
  // shows (issue, entry or exit, cancellation, due date) is not a date.
  bool MontaXML(std::string& prXML, std::string& prErro) const;

private:
  std::string Participante(int prAba, const char* prTag, const char* prEndereco) const;
  // prSeguro: the item's share of the note's insurance; below 0 the item's own caption holds.
  std::string Item(int prInd, Currency prSeguro) const;
  const TPaginaNFe& FPagina;
};

}  // namespace escrita
