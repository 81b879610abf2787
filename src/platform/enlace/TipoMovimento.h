#pragma once
// Movement kinds of the connection module (TTipoMovimento): they tell entry kinds to host screens
// and choose the date column of a kind. Values are fixed (they are stored and passed as integers).

#include "platform/rtl/SysUtils.h"

namespace escrita {

enum TTipoMovimento : int {
  tmTodos = 0,
  tmEntradas = 1,
  tmEntradasInternacionais = 2,
  tmEntradasEstaduais = 3,
  tmEntradasInterestaduais = 4,
  tmSaidas = 5,
  tmSaidasInternacionais = 6,
  tmSaidasEstaduais = 7,
  tmSaidasInterestaduais = 8,
  tmServicoEmitidos = 9,
  tmServicoEmitidosInternacionais = 10,
  tmServicoEmitidosEstaduais = 11,
  tmServicoEmitidosInterestaduais = 12,
  tmServicoRecebidos = 13,
  tmServicoRecebidosInternacionais = 14,
  tmServicoRecebidosEstaduais = 15,
  tmServicoRecebidosInterestaduais = 16,
  tmDemDoc = 17,
  tmDemDocOpAqui = 18,
  tmDemDocOpRec = 20,
  tmReducaoZ = 21,
  tmInfExportacao = 22,
  tmInventario = 23,
  tmMovFinI100 = 24,
  tmOperImobProvisao = 25,
  tmOperImobPgto = 26,
};

// A movement kind handed to a host screen among its objects. One object per kind lives for the
// whole run, so a screen may keep it as long as it likes; it is never freed by anyone.
class TTipoMovimentoTela : public TObject {
public:
  static TTipoMovimentoTela* De(TTipoMovimento prTipo);
  TTipoMovimento Valor() const { return FValor; }
  explicit TTipoMovimentoTela(TTipoMovimento prTipo) : FValor(prTipo) {}

private:
  TTipoMovimento FValor;
};

}  // namespace escrita
