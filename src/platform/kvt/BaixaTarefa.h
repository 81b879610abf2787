#pragma once
// Task control of the office: an exporter reports each obligation it fulfilled (company, the last day
// of the period, print type and obligation code). The reports are kept for the process (the host's
// task screens and the tests read them); nothing else is done with them here.

#include <mutex>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace escrita {

struct TObrigacaoBaixada {
  int Empresa = 0;
  TDateTime Data;
  int TipoImpressao = 0;
  int Codigo = 0;
};

class TBaixaTarefa {
public:
  // Records one fulfilled obligation.
  static void Obrigacao(int prEmpresa, TDateTime prData, int prTipoImpressao, int prCodigo) {
    std::lock_guard wTrava(Trava());
    Lista().push_back({prEmpresa, prData, prTipoImpressao, prCodigo});
  }
  // The obligations recorded so far, in order.
  static std::vector<TObrigacaoBaixada> Baixadas() {
    std::lock_guard wTrava(Trava());
    return Lista();
  }
  static void Limpa() {
    std::lock_guard wTrava(Trava());
    Lista().clear();
  }

private:
  static std::vector<TObrigacaoBaixada>& Lista() {
    static std::vector<TObrigacaoBaixada> w;
    return w;
  }
  static std::mutex& Trava() {
    static std::mutex w;
    return w;
  }
};

}  // namespace escrita
