#pragma once
// A loaded exchange-plan row held in memory while document lines are matched against it: its
// columns, the same values under the names of the filter properties, and its NCM and participant
// lists; with the small holders the plan manager keeps beside its rows.

#include <map>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;

// A value as text.
class TValor : public TObject {
public:
  explicit TValor(std::string prValor = {}) : wValor(std::move(prValor)) {}
  std::string wValor;
};

// The key of a loaded row and its record number among the loaded rows.
class TGuardaRecno : public TObject {
public:
  TGuardaRecno(int prChave, int prRecno) : Chave(prChave), Recno(prRecno) {}
  int Chave = 0;
  int Recno = 0;
};

class TAcoesExistentes;

// A remembered answer of the matching: the matched key (0: none) and the row examined last (not
// owned).
class TObjItem : public TObject {
public:
  TObjItem(int prChave, TAcoesExistentes* prPlano) : FChave(prChave), FPlano(prPlano) {}
  int FChave = 0;
  TAcoesExistentes* FPlano = nullptr;
};

// What a period run does for an entry the matching recorded: the row's PIS and COFINS value
// actions and the inserts of the run's work tables.
class TAcoesObj : public TObject {
public:
  TAcoesPlanoTroca VlrPIS = taManter;
  TAcoesPlanoTroca VlrCofins = taManter;
  std::string InsertTMP;
  std::string InsertTMPCFOP;
  void ClearObjs() { VlrPIS = VlrCofins = taManter; }
};

// One value name of a loaded row: the name the matching reads, the column behind it, and how its
// text is written ('I' integer, 'S' text, 'C' amount, 'B' truth as -1/0).
struct TNomeValorAcao {
  const char* Nome;
  std::string Coluna;
  char Tipo;
};
// The 166 value names, in the order SetValores adds them.
const std::vector<TNomeValorAcao>& NomesValoresAcoes();

class TAcoesExistentes : public TObject {
public:
  TAcoesExistentes();
  ~TAcoesExistentes() override;

  // Copies the current row of the loaded plan rows: every column, then the typed fields below;
  // NULL BDCONSUFINALFIL, BDCONDPGTOFIL and BDCONDPGTOACAO read -1, BDCNPJTER2 is BDCNPJTER.
  void CarregaRegistro(TDAOFactory& prLinhas);
  // A column as loaded (Null when the row had no such column or it was NULL).
  Variant Coluna(const std::string& prColuna) const;
  // A column as an integer (0 when absent or NULL).
  int ColunaInteiro(const std::string& prColuna) const;

  // Fills the value list from the columns (the names of NomesValoresAcoes).
  void SetValores();
  // The value under prCampo (names compare without regard to case): integer 0, amount 0 or text
  // empty when absent or not convertible. The last name asked and its value are remembered; a
  // repeated name converts the remembered text with the same defaults.
  int GetValueInteger(const std::string& prCampo);
  std::string GetValueString(const std::string& prCampo);
  Currency GetValueCurrency(const std::string& prCampo);
  double GetValueFloat(const std::string& prCampo);

  // Columns the manager reads.
  int BDCODPLATROCA = 0;
  int BDCHAVE = 0;
  int BDTIPOLAN = 0;
  int BDQTDFILTRO = 0;
  std::string BDAPLICAACOES;
  std::string BDZERARVLR;
  int BDCODNAT = 0;
  int BDCODNATLANCACAO = 0;
  int BDCODPROD = 0;
  std::string BDDESCPROD;
  std::string BDCODIGOEAN;
  std::string BDCODSAIDA;
  bool BDPRODVINC = false;
  std::string BDDESCRICAOUNICA;
  std::string BDNOMENCM;
  std::string BDNOMETER;
  int BDCODOBSC195 = 0, BDALIQICMSC197ACAO = 0, BDBCICMSC197ACAO = 0, BDVALORICMSC197ACAO = 0, BDCODAJUC197 = 0;
  int BDCODOBSC595 = 0, BDALIQICMSC597ACAO = 0, BDBCICMSC597ACAO = 0, BDVALORICMSC597ACAO = 0, BDCODAJUC597 = 0;
  int BDAGRUPC197 = 0, BDAGRUPC597 = 0;
  int BDLANCAREMICMSACAO = 0, BDLANCAREMIPIACAO = 0;
  int BDCONSUFINALFIL = -1;
  int BDCONDPGTOFIL = -1;
  int BDCONDPGTOACAO = -1;
  bool BDMANTERPARCELASACAO = false;
  int BDCODIGOPLAACAO = 0;
  int BDBCICMSACAO = 0, BDALIQICMSACAO = 0, BDVALORICMSACAO = 0;
  int BDBCICMSSTACAO = 0, BDALIQICMSSTACAO = 0, BDVALORICMSSTACAO = 0;
  int BDBCIPIACAO = 0, BDALIQIPIACAO = 0, BDVALORIPIACAO = 0;
  int BDBCPISACAO = 0, BDALIQPISACAO = 0, BDVALORPISACAO = 0;
  int BDBCCOFINSACAO = 0, BDALIQCOFINSACAO = 0, BDVALORCOFINSACAO = 0;
  int BDBCISSACAO = 0, BDALIQISSACAO = 0, BDVALORISSACAO = 0;
  int BDALIQFUNRURAL = 0, BDALIQFPAS = 0, BDALIQGILRAT = 0;
  int BDCODAQUIRURACAO = -1;
  int BDORDEMINDCOM = 0;

  // Values by filter name (owned TValor items) and the row's lists.
  TStringList FListaValores{true};
  std::string FCacheCampo;
  std::string FCacheVal;
  TStringList FListaNCM, FListaNCMNome, FListaNCMClass;
  TStringList FParticipantes, FParticipantesCNPJ, FParticipantesNome;

private:
  // The text under prCampo, using the one-entry cache; prAchou false when absent.
  std::string Texto(const std::string& prCampo, bool& prAchou);
  std::map<std::string, Variant> FColunas;  // upper-case column name
};

}  // namespace escrita
