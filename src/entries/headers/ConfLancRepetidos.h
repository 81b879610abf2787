#pragma once
// Repeated-entry rules of the installation (OKA_BASE_TCONFLANCREPETIDOS): one row of switches, one
// per compared field and movement kind, that decide when a new entry repeats a stored one of the
// same company. Each switch is a text holding a boolean word ("TRUE"/"FALSE", any case) or a
// number (0 false, any other true); an empty, absent or unconvertible text reads as the switch's
// default, so an empty table behaves as the defaults: every criterion applies except the access keys.
//
// Readers load the row with CarregaConfiguracao (the first row is the one used).

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

// A switch: text setter, boolean getter with the default of the table. The getter keeps the text read
// in F<name>.
#define CONF_LANC_REPETIDO_CHAVE(Col, Padrao)                                  \
public:                                                                      \
  bool Get##Col() { return LeChave("BD" #Col, F##Col, Padrao); }            \
  void Set##Col(const std::string& prValor) { GravaChave("BD" #Col, F##Col, prValor); } \
                                                                             \
private:                                                                     \
  std::string F##Col;

class TConfLancRepetidos : public TDAOFactory {
  KVT_CLASS(TConfLancRepetidos, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // The statement every reader opens: the configuration row is the first one.
  static constexpr const char* SQL_CONFIGURACAO = "Select * from OKA_BASE_TCONFLANCREPETIDOS";

  // Drops the rows held and reads the configuration again.
  void CarregaConfiguracao();
  // The configuration is read at the first look at a switch or the code, not now (an entry manager
  // holds its rules from creation, and most of them never read them, or read them again first).
  void CarregaAoLer() { FCarregaAoLer = true; }

  int GetCODIGO();
  void SetCODIGO(int prValor);

  // Access keys: off unless set.
  CONF_LANC_REPETIDO_CHAVE(CHAVENFENT, false)
  CONF_LANC_REPETIDO_CHAVE(CHAVENFSAI, false)
  CONF_LANC_REPETIDO_CHAVE(CHAVENFSER, false)
  // Incoming entries.
  CONF_LANC_REPETIDO_CHAVE(NRNOTAENT, true)
  CONF_LANC_REPETIDO_CHAVE(MODELOENT, true)
  CONF_LANC_REPETIDO_CHAVE(ESPECIEENT, true)
  CONF_LANC_REPETIDO_CHAVE(SERIEENT, true)
  CONF_LANC_REPETIDO_CHAVE(FORENT, true)
  CONF_LANC_REPETIDO_CHAVE(DATAENT, true)
  CONF_LANC_REPETIDO_CHAVE(NATOPENT, true)
  // Outgoing entries.
  CONF_LANC_REPETIDO_CHAVE(NRNOTASAI, true)
  CONF_LANC_REPETIDO_CHAVE(MODELOSAI, true)
  CONF_LANC_REPETIDO_CHAVE(ESPECIESAI, true)
  CONF_LANC_REPETIDO_CHAVE(SERIESAI, true)
  CONF_LANC_REPETIDO_CHAVE(DATAEMISAI, true)
  CONF_LANC_REPETIDO_CHAVE(NATOPSAI, true)
  // Service entries.
  CONF_LANC_REPETIDO_CHAVE(NRNOTASER, true)
  CONF_LANC_REPETIDO_CHAVE(PARTSER, true)
  CONF_LANC_REPETIDO_CHAVE(ESPECIESER, true)
  CONF_LANC_REPETIDO_CHAVE(SERIESER, true)
  CONF_LANC_REPETIDO_CHAVE(DATAEMISER, true)
  CONF_LANC_REPETIDO_CHAVE(NATOPSER, true)
  CONF_LANC_REPETIDO_CHAVE(CODATVMSER, true)

private:
  int FCODIGO = 0;
  bool FCarregaAoLer = false;

  // Reads the configuration when it was left for the first look and nothing opened this since.
  void CarregaSeAdiada();

  // Reads the column's text into prTexto and converts it; prPadrao when there is no row, no such
  // column, or a text that is no boolean word or number.
  bool LeChave(const char* prCampo, std::string& prTexto, bool prPadrao);
  void GravaChave(const char* prCampo, std::string& prTexto, const std::string& prValor);
};

#undef CONF_LANC_REPETIDO_CHAVE

class TConfLancRepetidosMGR : public TConfLancRepetidos {
  KVT_CLASS(TConfLancRepetidosMGR, TConfLancRepetidos)

public:
  KVT_CONSTRUTOR_TABELA(TConfLancRepetidos)

  // Table OKA_BASE_TCONFLANCREPETIDOS, dataset "tbOKA_BASE_TCONFLANCREPETIDOS", data module
  // "dmYKCadastro" with prCad, else "dmYKConsulta"; normal post mode.
  static TConfLancRepetidosMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

// The conversion of a switch text: a number (0 false, any other true) or "TRUE"/"FALSE" in any case,
// blanks around ignored; anything else, the empty text included, gives prPadrao.
bool ConverteChaveLancRepetido(const std::string& prTexto, bool prPadrao);

}  // namespace escrita
