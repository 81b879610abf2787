/*
 * Appends imported cost rows of real-estate operations, with their PIS and COFINS values, to the
 * table of the manager in FDao. Inicializa loads the CST maps and also clears FDao, so SetDaoF205
 * or SetDaoF210 must be called after it. Each record is then reset, filled and written by
 * SetRegistro.
 */
#include "import/uImportacaoLancamentoOperImobiliariaCustos.h"

#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoOperImobiliariaCustos_ {

const Currency cNaoInformado = Currency::Parse("-1");

}  // namespace uImportacaoLancamentoOperImobiliariaCustos_

// Maps the CST number to its internal code. Rows with a null or a non-numeric CST are left out.
// emplace keeps the first entry, so with rows (5, "01") and (9, "1") number 1 stays on code 5; the
// order by in the query decides which is first.
std::map<int, int> LeCSTsPorNumero(TConexaoBanco& prConexao, const char* prSQL) {
  std::map<int, int> w;
  for (const auto& l : prConexao.ConsultaSQL(prSQL)) {
    int wNumero = 0;
    if (l[0].IsNull() || l[1].IsNull() || !TryStrToInt(Trim(l[1].AsStringDef()), wNumero)) continue;
    w.emplace(wNumero, l[0].AsInteger());
  }
  return w;
}

using namespace uImportacaoLancamentoOperImobiliariaCustos_;

void TImportacaoLancamentoOperImobiliariaCusto::Inicializa(TConexaoBanco& prConexao) {
  FDao = nullptr;
  FCSTPIS = LeCSTsPorNumero(prConexao, "select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS order by BDCODCSTPIS");
  FCSTCofins = LeCSTsPorNumero(prConexao, "select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF order by BDCODCSTCOF");
  InicializaVariaveis();
}

void TImportacaoLancamentoOperImobiliariaCusto::InicializaVariaveis() {
  FCODEMPLay = FCHAVELay = FORDEMPGTOLay = FORDEMCUSTOLay = -1;
  FCODCSTCOFLay = FCODCSTPISLay = -1;
  FBASEPISLay = FBASECOFINSLay = FALIQPISLay = FALIQCOFINSLay = cNaoInformado;
  FVLRPISLay = FVLRCOFINSLay = FVLRCUSTOLay = FVLREXCLUSAOLay = cNaoInformado;
}

// Appends without looking for an existing row, so writing the same record twice asks for two rows.
// With no manager set it returns silently.
void TImportacaoLancamentoOperImobiliariaCusto::SetRegistro() {
  if (!FDao) return;
  FDao->Append();
  const struct {
    const char* Coluna;
    int Valor;
  } wChaves[] = {{"BDCODEMP", FCODEMPLay}, {"BDCHAVE", FCHAVELay}, {"BDORDEMPGTO", FORDEMPGTOLay},
                 {"BDORDEMCUSTO", FORDEMCUSTOLay}};
  // Zero is a valid key value here; only negative ones are left out.
  for (const auto& c : wChaves)
    if (c.Valor >= 0) FDao->FN(c.Coluna).SetAsInteger(c.Valor);
  // The CST is searched by its number: 9 finds "09".
  if (auto i = FCSTCofins.find(FCODCSTCOFLay); FCODCSTCOFLay >= 0 && i != FCSTCofins.end())
    FDao->SetCODCSTCOF(i->second);
  // A number missing from the map leaves the code column untouched.
  if (auto i = FCSTPIS.find(FCODCSTPISLay); FCODCSTPISLay >= 0 && i != FCSTPIS.end()) FDao->SetCODCSTPIS(i->second);
  const struct {
    const char* Coluna;
    Currency Valor;
  } wValores[] = {{"BDBASEPIS", FBASEPISLay},   {"BDBASECOFINS", FBASECOFINSLay}, {"BDALIQPIS", FALIQPISLay},
                  {"BDALIQCOFINS", FALIQCOFINSLay}, {"BDVLRPIS", FVLRPISLay},       {"BDVLRCOFINS", FVLRCOFINSLay},
                  {"BDVLRCUSTO", FVLRCUSTOLay}, {"BDVLREXCLUSAO", FVLREXCLUSAOLay}};
  // Compared with "above -1", so a given 0 is written.
  for (const auto& v : wValores)
    if (v.Valor > cNaoInformado) FDao->FN(v.Coluna).SetAsCurrency(v.Valor);
  FDao->Post();
}

// This setter and the next one fill the same FDao, which the shared SetRegistro uses; null turns
// writing off.
void TImportacaoLancamentoOperImobiliariaF205::SetDaoF205(TOKA_EMP_TMOVOPIMOBCUSINCORMGR* prDao) { FDao = prDao; }

void TImportacaoLancamentoOperImobiliariaF210::SetDaoF210(TOKA_EMP_TMOVOPIMOBCUSORCAMGR* prDao) { FDao = prDao; }

}  // namespace escrita
