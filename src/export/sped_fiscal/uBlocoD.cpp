// Block D of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoD.h"

#include <memory>
#include <vector>

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uPercorreChave.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBlocoD_ {

std::string ValorD(TField& prCampo) { return FormatFloat("#0.00", prCampo.AsFloat()); }
std::string DataD(TField& prCampo) {
  return prCampo.IsNull() ? std::string() : FormatDateTime("ddmmyyyy", prCampo.AsDateTime());
}
std::string LinhaD(const std::string& prReg, const std::vector<std::string>& prCampos) {
  std::string w = "|" + prReg + "|";
  for (const std::string& c : prCampos) w += c + "|";
  return w;
}

}  // namespace uBlocoD_

using namespace uBlocoD_;

TBlocoD::TBlocoD(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoD::GetREGD001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  if (FReader) return;
  FDaoPrivado = DaoAgSped;
  AddLinha(FListaBlocoD, LinhaAbertura("D001", prNumReg > 0));
  FReader = true;
}

void TBlocoD::GetREGD990(TStringListWriter& prStr) {
  AddLinha(prStr, LinhaEncerramento("D990", FListaBlocoD.Count() + 1));
}

void TBlocoD::GetREGD695(TDaoAgregadoSped* DaoAgSped) {
  FDaoPrivado = DaoAgSped;
  TDAOFactory* wGrupos = DaoAgSped->GetDAOD600();
  if (!wGrupos || wGrupos->IsEmpty()) return;
  const std::string wPrefixo = DaoAgSped->fInconsistenciaEmpresa();
  for (wGrupos->First(); !wGrupos->Eof(); wGrupos->Next()) {
    std::string wHash;
    const std::string wNome = getArquivoMestre(*wGrupos, wHash);
    const int wModelo = wGrupos->FN("BDMODELO").AsInteger();
    const std::string wSerie = wGrupos->FN("BDSERIE").AsString();
    AddLinha(FListaBlocoD600,
             LinhaD("D695", {PadLeft(IntToStr(wModelo), 2, '0'), SetTiraPaip(Trim(wSerie)),
                             SetTiraPaip(Trim(wGrupos->FN("BDDOCINI").AsString())),
                             SetTiraPaip(Trim(wGrupos->FN("BDDOCFIM").AsString())), DataD(wGrupos->FN("BDDATAINI")),
                             DataD(wGrupos->FN("BDDATAFIM")), SetTiraPaip(wNome), SetTiraPaip(wHash)}));
    PercorreChave(DaoAgSped->GetDAOD610(), "BDMODELO;BDSERIE", {Variant(wModelo), Variant(wSerie)},
                  [&](TDAOFactory& d) {
                    const std::string wCst = Trim(d.FN("BDCSTICMS").AsString());
                    if (FValidarExportacao && wCst.empty() && FInconsistencia)
                      FInconsistencia->Add_Informativo(
                          "Lançamento de saída chave: " + d.FN("BDCHAVES").AsString() +
                              " - possui produtos sem CST de ICMS informada.",
                          wPrefixo + "Registro D696 - Registro analítico dos documentos", true);
                    AddLinha(FListaBlocoD600,
                             LinhaD("D696", {wCst, d.FN("BDCODNAT").AsString(), ValorD(d.FN("BDALIQICMS")),
                                             ValorD(d.FN("BDVLRITEM")), ValorD(d.FN("BDBCICMS")),
                                             ValorD(d.FN("BDVLRICMS")), ValorD(d.FN("BDBCST")),
                                             ValorD(d.FN("BDVLRST")), "0,00", ""}));
                  });
  }
}

std::string TBlocoD::getArquivoMestre(TDAOFactory& prGrupo, std::string& prHash) {
  prHash.clear();
  const std::string wModeloSerie =
      PadLeft(IntToStr(prGrupo.FN("BDMODELO").AsInteger()), 2, '0') + Trim(prGrupo.FN("BDSERIE").AsString());
  TTextoSQL w("SELECT BDNOMEARQ, BDHASH FROM OKA_EMP_TDADOSD695 WHERE BDCODEMP = ");
  w << FDaoPrivado->GetCodEmp() << " AND BDREFERENCIA = " << DateToRef(prGrupo.FN("BDDATAINI").AsDateTime())
    << " ORDER BY BDNOMEARQ";
  std::unique_ptr<TDAOFactory> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->CommandText(w.Texto());
  // Only the file of the group's model and series names it: a month whose delivery has none (or no
  // delivery at all) leaves name and hash empty and says so.
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
    const std::string wNome = Trim(wSQL->FN("BDNOMEARQ").AsString());
    if (Trim(Copy(wNome, 17, 5)) == wModeloSerie) {
      prHash = Trim(wSQL->FN("BDHASH").AsString());
      return wNome;
    }
  }
  if (FInconsistencia)
    FInconsistencia->Add_Informativo(
        "Não foi realizada exportação do convênio 115, necessária para gerar os nome do arquivo mestre e chave de "
        "codificação digital. Exportação no menu \"Integrações/Exportação para sistemas federais/Convênio ICMS "
        "115/03...\"",
        FDaoPrivado->fInconsistenciaEmpresa() +
            "Registro D695 - Consolidação da prestação de serviços – Notas de comunicação/telecomunicação de "
            "entradas/saídas(Convênio ICMS 115/03).",
        true);
  return std::string();
}

}  // namespace escrita
