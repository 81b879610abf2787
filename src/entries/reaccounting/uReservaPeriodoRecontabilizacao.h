#pragma once
// The hold of a company's period while a re-accounting runs: saves of entries of the period and
// other re-accountings of the same company and kind wait for it at most the lock wait of their
// transaction and are then refused with one line (the rules live in the database, so that every
// process and every path of saving meets them). The hold takes two connections of its own to the
// run's database: one keeps the hold's transaction open from the start to the end of the run, the
// other makes the period known to everyone. Whatever ends the run (its end, a failure, a
// cancellation) releases the hold; a process that dies loses its connections and so its hold.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;

class TReservaPeriodoRecontabilizacao {
public:
  // Kinds of entries as the hold names them.
  static constexpr const char* cEntradas = "ENT";
  static constexpr const char* cSaidas = "SAI";
  static constexpr const char* cServicos = "SER";
  static constexpr const char* cReducoesZ = "RDZ";

  // Holds kinds prTipos of company prEmpresa from prDataIni to prDataFim on the database of
  // prConexao, waiting for another run at most prConexao's lock wait. Raises with the database's
  // line ("O período de ... está sendo recontabilizado por outro usuário: ...") when another run
  // keeps one of them; nothing stays held then.
  TReservaPeriodoRecontabilizacao(TConexaoBanco& prConexao, int prEmpresa, const std::vector<std::string>& prTipos,
                                  TDateTime prDataIni, TDateTime prDataFim);
  ~TReservaPeriodoRecontabilizacao();
  TReservaPeriodoRecontabilizacao(const TReservaPeriodoRecontabilizacao&) = delete;
  TReservaPeriodoRecontabilizacao& operator=(const TReservaPeriodoRecontabilizacao&) = delete;

  // The run's own connection prConexao writes entries of the held period without waiting for the
  // hold (a run that replaces the entries it holds); until the hold is released.
  void DispensaConexao(TConexaoBanco& prConexao);

  // Releases the hold now (the destructor does it otherwise); a second call does nothing.
  void Libera();
  bool Reservado() const { return static_cast<bool>(FTrava); }

private:
  int FEmpresa = 0;
  std::vector<std::string> FAnunciados;
  std::unique_ptr<TConexaoBanco> FTrava;
  std::unique_ptr<TConexaoBanco> FAnuncio;
  TConexaoBanco* FDispensada = nullptr;  // handed, not owned
};

}  // namespace escrita
