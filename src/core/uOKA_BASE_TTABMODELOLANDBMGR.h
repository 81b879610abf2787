#pragma once
// Fiscal document models (OKA_BASE_TTABMODELOLAN): the integer code entries store, the text documents
// carry, and the fixed translation between them; also the model combo box of the screens.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_BASE_TTABMODELOLAN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABMODELOLAN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_STRING(MODELOSTR)
  KVT_COLUNA_INTEGER(MOVIMENTO)
};

class TOKA_BASE_TTABMODELOLANMGR : public TOKA_BASE_TTABMODELOLAN {
  KVT_CLASS(TOKA_BASE_TTABMODELOLANMGR, TOKA_BASE_TTABMODELOLAN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABMODELOLAN)


  bool Inicializa() override;
  // Dataset "tbOKA_BASE_TTABMODELOLAN" on "dmYKCadastro" (prCad) or "dmYKConsulta"; with
  // prCreatePreenchido every model is opened at once.
  static TOKA_BASE_TTABMODELOLANMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prCreatePreenchido);
  // The code of a model text (upper-cased, trimmed): 1B 100, 2D 200, 2E 201, 8B 800, 3A 801, 3B 802,
  // any other text its integer value (0 when it is not a number).
  static int GetCodigoModelo(const std::string& prModeloStr);
  // The model text of a code: the six letter models, else the decimal digits.
  static std::string GetDescricaoModelo(int prModelo);
  // The query of the model combo box, ordered by the model text (numeric texts padded with zeros to
  // three characters); prWhere is a program-built condition or empty.
  static std::string GetSqlLoockupModelo(const TTextoSQL& prWhere);
  // Opens on prDAOFactory every model except those of movement kind 4.
  static void OnModeloSelectComboLookup(TComponent* prSender, TDAOFactory* prDAOFactory);
  // Configures prEdit for choosing a model (named prName, or "cbModelo").
  static void SetEditLoockupModelo(TComboBox_Loockup_Padrao_KVT* prEdit, const std::string& prName);

};

}  // namespace escrita
