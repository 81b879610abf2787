#pragma once
// What the block writers (blocks A, C, D, F, I, P and 1) read of the current row of a dataset, and
// the shared pieces of their lines: a missing column or a null value reads as empty, 0 or no date.
// Included only by the writers' units.

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/uLinhaArquivoOficial.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes::campos {

// The column readers and the date field of the official files' line base.
using arquivo::colunas::Data;
using arquivo::colunas::Numero;
using arquivo::colunas::Texto;
using arquivo::colunas::Valor;

// The column as an integer; 0 when it is not one.
inline int Inteiro(TDAOFactory& d, const char* prColuna) {
  int w = 0;
  return TryStrToInt(Texto(d, prColuna), w) ? w : 0;
}

// A CST stored as a number, in the two digits of the layout; empty when not given.
inline std::string Cst(TDAOFactory& d, const char* prColuna) {
  const std::string w = Texto(d, prColuna);
  if (w.empty()) return w;
  const int n = StrToIntDef(w, -1);
  return n < 0 ? w : (n < 10 ? "0" : "") + std::to_string(n);
}

// A code of the layout's two digits (model, situation): a shorter one takes leading zeros.
inline std::string DoisDigitos(const std::string& prCodigo) {
  return prCodigo.size() >= 2 ? prCodigo : std::string(2 - prCodigo.size(), '0') + prCodigo;
}

// The processes a document cites (number and origin) into a holder's list of process records
// (TProc: STR_NumProc, STR_OrdemProc), each once, in the order of number and origin.
template <class TProc>
void AnotaProcessos(const std::vector<std::pair<std::string, std::string>>& prProcessos, TListaObjetos& prLista) {
  for (const auto& [wNum, wOrig] : prProcessos) {
    const std::string k = wNum + "|" + wOrig;
    if (prLista.IndexOf(k) >= 0) continue;
    auto w = std::make_unique<TProc>();
    w->STR_NumProc = wNum;
    w->STR_OrdemProc = wOrig;
    prLista.AddObject(k, std::move(w));
  }
}

// The cursor still on a row of the document (company and key) being walked.
inline bool MesmoDocumento(TDAOFactory& d, int prEmp, int prChave) {
  return !d.Eof() && d.FN("BDCODEMP").AsInteger() == prEmp && d.FN("BDCHAVE").AsInteger() == prChave;
}

// The holder under the key, created when absent (prNovo tells which).
template <class T>
T& Pega(TListaObjetos& l, const std::string& prChave, bool* prNovo = nullptr) {
  int i = l.IndexOf(prChave);
  if (prNovo) *prNovo = i < 0;
  if (i < 0) {
    l.AddObject(prChave, std::make_unique<T>());
    i = l.IndexOf(prChave);
  }
  return *l.Objeto<T>(i);
}

// A process number as the 20-character field of the layout (1010, 1020, F111, F211, 1809) takes
// it: a longer one is written without its punctuation (the judicial number 0000000-00.0000.0.00.0000
// as its twenty digits); what is still longer stays as registered (ProcessoLongo tells it).
inline std::string NumeroProcesso(const std::string& prNumero) {
  const std::string w = Trim(prNumero);
  if (w.size() <= 20) return w;
  std::string d;
  for (char c : w)
    if (std::isalnum(static_cast<unsigned char>(c))) d += c;
  return d.size() <= 20 ? d : w;
}
inline bool ProcessoLongo(const std::string& prNumero) { return NumeroProcesso(prNumero).size() > 20; }

// The text told when the account of a consolidated revenue row (F550, 1900) has no referential
// account.
inline std::string TextoContaReceita(int prEmpresa, TDAOFactory& d, const std::string& prRegistro) {
  const std::string wCredito = Texto(d, "BDCREDITO");
  return "Empresa: " + IntToStr(prEmpresa) + ", Modelo: " + Texto(d, "BDMODELO") + ", Natureza: " +
         Texto(d, "BDCODNAT") +
         (wCredito.empty() ? ". Lançamento não contabiliza, porém conta referencial é obrigatória para o registro " +
                                 prRegistro
                           : ". Conta " + wCredito + " - Conta referencial é obrigatória para o registro " + prRegistro);
}

}  // namespace escrita::contribuicoes::campos
