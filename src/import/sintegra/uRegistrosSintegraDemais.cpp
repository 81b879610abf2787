// The registers of TRegistros that do not come from a document: the readings
// (60M and 60A), the inventory (74) and the products used (75 with its 88E),
// the export operations of the month (85 and 86) and the MG lines of a month
// without exits or entries (88SMS, 88SME).

#include <string>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/sintegra/uCadProDBMGR.h"
#include "import/sintegra/uCampoSintegra.h"
#include "import/sintegra/uDaoSQLSintegra.h"
#include "import/sintegra/uLeiauteSintegra.h"
#include "import/sintegra/uRegistrosSintegra.h"
#include "import/stock/uExportacoesDBMGR.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

namespace escrita {

namespace uRegistrosSintegraDemais_ {


// The last day of a month YYYYMM as AAAAMMDD (nothing, zeros, without a month).
arquivo::fixo::TValor UltimoDiaRef(int prRef) {
  if (prRef <= 0) return arquivo::fixo::TValor();
  return prRef * 100 + DaysInAMonth(prRef / 100, prRef % 100);
}
// The possession code of an inventory row: 1 (the informant's, in its power), 2 (the informant's,
// held by a third party) or 3 (a third party's, in the informant's power); a row without one is the
// informant's own (the layout knows no other code).
std::string Posse(int prCodPosse) { return std::to_string(prCodPosse >= 1 && prCodPosse <= 3 ? prCodPosse : 1); }
// A column's text trimmed (a number or counter its field fills and cuts).
std::string Texto(TDAOFactory* d, const char* c) { return Trim(d->CampoTexto(c)); }

}  // namespace uRegistrosSintegraDemais_

using namespace uRegistrosSintegraDemais_;

// ---- registers 60M and 60A
// ---------------------------------------------------------------------

void TRegistros::GetREG60M() {
  TDAOFactory* r = FDaoSQL->GetOKA_EMP_TREDZ();
  if (!r || r->IsEmpty()) return;
  // The company's readings of the dates of the current month (the dataset holds
  // the range's dates).
  if (!r->SearchKeyPos("BDCODEMP;BDDATAREDZ;BDORDEMMAQ;BDCHAVE", {FEmpAtu})) return;
  static const char* const cModelos[] = {"2C", "2B", "2D", "2E"};
  for (; !r->Eof() && r->CampoInteiro("BDCODEMP") == FEmpAtu; r->Next()) {
    if (DateToRef(r->CampoData("BDDATAREDZ")) != FRefAtu) continue;
    const int wTipo = r->CampoInteiro("BDTIPOMAQ");
    Adiciona(FLista60, sintegra::cReg60M,
             {TDAOFactory::CampoData(r, "BDDATAREDZ"), Texto(r, "BDSERIEMAQ"), Texto(r, "BDNRMAQ"),
              wTipo >= 0 && wTipo <= 3 ? cModelos[wTipo] : "2D", Texto(r, "BDNUMCUPINI"), Texto(r, "BDNUMCUPFIN"),
              Texto(r, "BDPOSCRZ"), Texto(r, "BDPOSCRO"), TDAOFactory::CampoMoeda(r, "BDVALVENBRU"),
              TDAOFactory::CampoMoeda(r, "BDVALGTFINAL"), arquivo::fixo::TValor()});
    GetREG60A();
    GetREG60D();
  }
}

void TRegistros::GetREG60A() {
  TDAOFactory* r = FDaoSQL->GetOKA_EMP_TREDZ();
  const TDateTime wData = TDAOFactory::CampoData(r, "BDDATAREDZ");
  const std::string wSerie = Texto(r, "BDSERIEMAQ");
  const auto SetRestante60 = [&](const std::string& prSit, Currency prVal) {
    Adiciona(FLista60, sintegra::cReg60A, {wData, wSerie, prSit, prVal, arquivo::fixo::TValor()});
  };
  const Currency Z;
  if (TDAOFactory::CampoMoeda(r, "BDSTICMS") > Z) SetRestante60("F", TDAOFactory::CampoMoeda(r, "BDSTICMS"));
  if (TDAOFactory::CampoMoeda(r, "BDISENTASICMS") > Z || TDAOFactory::CampoMoeda(r, "BDISENTASISS") > Z)
    SetRestante60("I", TDAOFactory::CampoMoeda(r, "BDISENTASICMS") + TDAOFactory::CampoMoeda(r, "BDISENTASISS"));
  if (TDAOFactory::CampoMoeda(r, "BDNAOINCIDICMS") + TDAOFactory::CampoMoeda(r, "BDNAOINCIDISS") > Z)
    SetRestante60("N", TDAOFactory::CampoMoeda(r, "BDNAOINCIDICMS") + TDAOFactory::CampoMoeda(r, "BDNAOINCIDISS"));
  if (TDAOFactory::CampoMoeda(r, "BDVALCANCICMS") > Z || TDAOFactory::CampoMoeda(r, "BDVALCANCISSQN") > Z)
    SetRestante60("CANC", TDAOFactory::CampoMoeda(r, "BDVALCANCICMS") + TDAOFactory::CampoMoeda(r, "BDVALCANCISSQN"));
  if (TDAOFactory::CampoMoeda(r, "BDVALDESCICMS") > Z || TDAOFactory::CampoMoeda(r, "BDVALDESCISSQN") > Z)
    SetRestante60("DESC", TDAOFactory::CampoMoeda(r, "BDVALDESCICMS") + TDAOFactory::CampoMoeda(r, "BDVALDESCISSQN"));
  if (TDAOFactory::CampoMoeda(r, "BDVLRISS") > Z) SetRestante60("ISS", TDAOFactory::CampoMoeda(r, "BDVLRISS"));
  TDAOFactory* a = FDaoSQL->GetOKA_EMP_TREDZVARALIQ();
  if (!a) return;
  for (a->First(); !a->Eof(); a->Next())
    SetRestante60(GetCampoVlrSintegra(TDAOFactory::CampoMoeda(a, "BDALIQICMS"), 4, 0, "60A", "alíquota"),
                  TDAOFactory::CampoMoeda(a, "BDBASEICMS"));
}

// ---- registers 74 and 75
// -----------------------------------------------------------------------

void TRegistros::GetREG74() {
  TDAOFactory* v = FDaoSQL->GetOKA_EMP_TMOVINVDBMGR();
  if (!v || v->IsEmpty() || !v->SearchKeyPos("BDCODEMP;BDCHAVE", {FEmpAtu})) return;
  for (; !v->Eof() && v->CampoInteiro("BDCODEMP") == FEmpAtu; v->Next()) {
    const Currency wQtd = TDAOFactory::CampoMoeda(v, "BDQTDINV");
    const Currency wTotal = ArredondaKVT(wQtd * TDAOFactory::CampoMoeda(v, "BDVLRUNITINV"), 2);
    const std::string wUF = Trim(v->CampoTexto("BDSIGLAUF"));
    // The product's code as text (left-aligned, blank-filled), as register 75 writes it.
    Adiciona(FLista74, sintegra::cReg74,
             {UltimoDiaRef(v->CampoInteiro("BDREFINV")),
              fGetCodigoProduto(v->CampoInteiro("BDCODPROD"), 14), wQtd, wTotal,
              Posse(v->CampoInteiro("BDCODPOSSE")), SoNumeros(Trim(v->CampoTexto("BDCGCTER"))),
              TString_KVT::GetTiraTodosSinais(Trim(v->CampoTexto("BDIETER"))), wUF, arquivo::fixo::TValor()});
    // Goods of the informant in its own power have no holder to name.
    if (wUF.empty() && !Trim(v->CampoTexto("BDCODTER")).empty())
      AddInconsistencia("Participante: " + v->CampoTexto("BDCODTER") + ". UF não cadastrada!");
    GetREG75(v, nullptr, 14);
  }
}

void TRegistros::GetREG75(TDAOFactory* prDaoPro, TDAOFactory* prDao88, int prTamProd) {
  const int wCodProd = prDaoPro->CampoInteiro("BDCODPROD");
  // The code as text, as the registers that name the product write it (the layout's kind X).
  const std::string wCodigo = fGetCodigoProduto(wCodProd, prTamProd);
  // Once per code, whatever its case.
  if (!F75Add->Marca(UpperCase(wCodigo))) return;
  TCadProMGR* wCad = FDaoSQL->GetCadProDAO();
  std::string wNCM, wDescricao, wUnidade;
  if (wCad && wCad->LocalizaProduto(FEmpAtu, std::to_string(wCodProd))) {
    wNCM = SoNumeros(wCad->CampoTexto("BDNCMPROD"));
    wDescricao = Trim(wCad->CampoTexto("BDDESCPROD"));
    wUnidade = Trim(wCad->CampoTexto("BDAPEUNIMED"));
    if (wUnidade.empty())
      AddInconsistencia("Registro 75 - Produto: " + std::to_string(wCodProd) +
                        " - Sem unidade de medida no seu cadastro!");
  } else {
    // Nothing of another product's row: the description, NCM and unit stay
    // blank.
    AddInconsistencia("Registro 75 - Produto: " + std::to_string(wCodProd) +
                      " - Não encontrado no cadastro de produtos da empresa!");
  }
  const std::string wCampoCodigo = TCampoSintegra::Texto(wCodigo, 14);
  // The NCM's digits zero-filled on the left (blanks without one); no rates, reduction or ST base.
  Adiciona(FLista75, sintegra::cReg75,
           {FRefAtu * 100 + 1, UltimoDiaRef(FRefAtu), wCampoCodigo, wNCM.empty() ? wNCM : TCampoSintegra::Numerico(wNCM, 8),
            wDescricao, wUnidade, Currency(), Currency(), Currency(), Currency()});
  GetREG88E(prDaoPro, prDao88);
}

// ---- registers 85 and 86 of the export operations
// -----------------------------------------------

void TRegistros::GetREG85MovExp(int prCodEmp) {
  TDAOFactory* o = FDaoSQL->GetLancREG85MovExp(
      prCodEmp, FRefAtu, FDiaFim > 0 ? FDiaFim : DaysInAMonth(FRefAtu / 100, FRefAtu % 100), FDiaIni > 0 ? FDiaIni : 1);
  if (!o) return;
  for (o->First(); !o->Eof(); o->Next()) {
    Adiciona(FLista85, sintegra::cReg85,
             {Texto(o, "BDNUMDECLARACAO"), TDAOFactory::CampoData(o, "BDDATADECLARACAO"),
              o->CampoInteiro("BDNATEXP") == 0 ? "1" : "2", Texto(o, "BDNUMREGISTRO"),
              TDAOFactory::CampoData(o, "BDDATAREGISTRO"), TCampoSintegra::Numerico(Texto(o, "BDNUMCONHECIMENTO"), 16),
              TDAOFactory::CampoData(o, "BDDATACONHECIMENTO"), o->CampoInteiro("BDORDEMDOCCARGA"), Texto(o, "BDCODSPED"),
              arquivo::fixo::TValor(), TDAOFactory::CampoData(o, "BDDATAEXP"), Texto(o, "BDNUMDOCINI"),
              TDAOFactory::CampoData(o, "BDDATAEMISSAO"), Texto(o, "BDMODELOSTR"), Texto(o, "BDSERIE"), arquivo::fixo::TValor()});
    if (o->CampoInteiro("BDNATEXP") != 0)
      GetREG86MovExp(o->CampoInteiro("BDCODEMP"), o->CampoInteiro("BDCHAVE"), o->CampoInteiro("BDCHAVELANSAI"),
                     Trim(o->CampoTexto("BDNUMREGISTRO")),
                     TDAOFactory::CampoData(o, "BDDATAREGISTRO"), o->CampoTexto("BDRELACIONAMENTO"));
  }
}

void TRegistros::GetREG86MovExp(int prCodEmp, int prChave, int prChaveLan, const std::string& prNUMREGISTRO,
                                TDateTime prDATAREGISTRO, const std::string& prRELACIONAMENTO) {
  TDAOFactory* n = FDaoSQL->GetLancREG86MovExp(prCodEmp, prChave, prChaveLan);
  if (!n) return;
  for (n->First(); !n->Eof(); n->Next()) {
    const Currency wQtd = TDAOFactory::CampoMoeda(n, "BDQTDITEM"), wValor = TDAOFactory::CampoMoeda(n, "BDVLRITEM");
    Currency wUnitario;
    if (wQtd != Currency())
      wUnitario = wValor / wQtd;
    else
      AddInconsistencia("Registro 86 - Documento: " + Trim(n->CampoTexto("BDNUMDOCINI")) + " - Produto: " +
                        n->CampoTexto("BDCODPROD") + " sem quantidade: valor unitário gravado como zero!");
    const std::string wUF = Trim(n->CampoTexto("BDSIGLAUF"));
    Adiciona(FLista86, sintegra::cReg86,
             {prNUMREGISTRO, prDATAREGISTRO, SoNumeros(Trim(n->CampoTexto("BDCGCTER"))),
              TString_KVT::GetTiraTodosSinais(Trim(n->CampoTexto("BDIETER"))), TCampoSintegra::UF(wUF, true),
              Texto(n, "BDNUMDOCINI"), TDAOFactory::CampoData(n, "BDDATAEMISSAOLAN"), Texto(n, "BDMODELOSTR"),
              Texto(n, "BDSERIELAN"), fGetCodigoProduto(n->CampoInteiro("BDCODPROD"), 14),
              wQtd, wUnitario, wValor, Trim(prRELACIONAMENTO), arquivo::fixo::TValor()});
    if (wUF.empty()) AddInconsistencia("Participante: " + n->CampoTexto("BDCODTER") + ". UF não cadastrada!");
  }
}

// ---- registers 88E, 88SMS and 88SME
// --------------------------------------------------------------

void TRegistros::GetREG88E(TDAOFactory* prDao, TDAOFactory* prDao88) {
  if (!prDao88 || prDao88->IsEmpty()) return;
  TDAOFactory* e = FDaoSQL->GetEmpresa();
  Adiciona(Flista88E, sintegra::cReg88E,
           {SoNumeros(Trim(TDAOFactory::CampoTexto(e, "BDCNPJEMP"))),
            TString_KVT::GetTiraTodosSinais(Trim(TDAOFactory::CampoTexto(e, "BDIEEMP"))),
            fGetCodigoProduto(prDao->CampoInteiro("BDCODPROD"), 14), arquivo::fixo::TValor()});
}

void TRegistros::GetREG88M() {
  // Decided on the current company and month: another company's documents
  // change nothing here.
  const auto wSemMovimento = [&](std::initializer_list<TDAOFactory*> prDaos) {
    bool wExiste = false;
    for (TDAOFactory* d : prDaos) {
      if (!d) continue;
      wExiste = true;
      if (FDaoSQL->TemDocumentos(d, FEmpAtu, FRefAtu)) return false;
    }
    return wExiste;
  };
  const std::string wCNPJ = SoNumeros(Trim(TDAOFactory::CampoTexto(FDaoSQL->GetEmpresa(), "BDCNPJEMP")));
  if (wSemMovimento({FDaoSQL->GetDaoLanSAI(), FDaoSQL->GetDaoLan50SAI()}))
    Adiciona(Flista88M, sintegra::cReg88SMS, {wCNPJ, " Sem movimento de saídas", arquivo::fixo::TValor()});
  if (wSemMovimento({FDaoSQL->GetDaoLan(), FDaoSQL->GetDaoLan50ENT()}))
    Adiciona(Flista88M, sintegra::cReg88SME, {wCNPJ, " Sem movimento de entradas", arquivo::fixo::TValor()});
}

}  // namespace escrita
