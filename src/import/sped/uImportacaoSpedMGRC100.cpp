// The goods document of the SPED importer: C100 fills the current-document record, decides whether
// the document is imported, writes its header and its C100 complement row; C101 adds the DIFAL and
// FCP totals to that row.

#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/sped/uImportacaoSpedMGR.h"

#include <array>
#include "import/writers/uImportacaoC100Padrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRC100_ {

// An integer field of the line: its value, or prPadrao when blank or not a whole number.
int Inteiro(const std::string& prTexto, int prPadrao) {
  const std::string t = Trim(prTexto);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9) return prPadrao;
  return std::atoi(t.c_str());
}

}  // namespace uImportacaoSpedMGRC100_

using namespace uImportacaoSpedMGRC100_;

bool TImportacaoSpedMGR::DocumentoImportado() const {
  // A model-99 document taken as a service has no goods rows: only its item lines (C170, C190)
  // reach its service entry, which test CabecalhoC100Escrito.
  return !FIsServicoC100 && CabecalhoC100Escrito();
}

bool TImportacaoSpedMGR::CabecalhoC100Escrito() const {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  return r && !FNotIsValido && r->FLancarNF && !r->FNotaDuplicada && (r->FIndOper == 0 || r->FIndOper == 1) &&
         r->FChave > 0;
}

bool TImportacaoSpedMGR::ChaveDocumentoNumerica(const std::string& prDigitos,
                                                std::array<unsigned long long, 3>& prChave) const {
  if (prDigitos.size() != 44 || prDigitos.find_first_not_of("0123456789") != std::string::npos) return false;
  // 18 + 18 digits, then the last 8 with the company above them.
  auto wNumero = [&prDigitos](size_t prInicio, size_t prFim, unsigned long long prAcima) {
    for (size_t i = prInicio; i < prFim; ++i) prAcima = prAcima * 10 + static_cast<unsigned>(prDigitos[i] - '0');
    return prAcima;
  };
  prChave = {wNumero(0, 18, 0), wNumero(18, 36, 0),
             wNumero(36, 44, static_cast<unsigned long long>(static_cast<unsigned>(FCodEmp)))};
  return true;
}

TChave128 TImportacaoSpedMGR::ChaveExecucao(const std::array<unsigned long long, 3>& prChave) {
  return TextoChave128(std::string_view(reinterpret_cast<const char*>(prChave.data()), sizeof(prChave)));
}

void TImportacaoSpedMGR::SetDadosC100() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r) return;
  for (TImportacaoLancamentoEntSai* w : {static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoEntrada),
                                         static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoSaida)})
    if (w) {
      w->SetIsSegregacao(false);
      w->SetManterParticipanteSegreg(false);
    }
  const std::string wOper = Trim(Campo(2)), wModelo = Trim(Campo(5)), wSit = Trim(Campo(6));
  FIsServicoC100 = FConsideraMod99 && wModelo == "99";
  FLancouItemC100Serv = false;
  FNotIsValido = false;
  FPossuiAjusteAntecipacao = false;
  FVlrFCP = FVlrBCICMSC190 = FTotFreteProd = FTotDespAcessorias = FTotVlrFCP = Currency();
  FVlrContabTotal = FVlrDespTotal = FVLRICMS_UF_DESTLay = Currency();
  FContRateio = 0;
  FRateioFCP.clear();
  FVlrFreteC100 = GetValorCurr(Campo(18));
  FVlrSeguroC100 = GetValorCurr(Campo(19));
  FVlrOutDespC100 = GetValorCurr(Campo(20));
  GetDadosProdutos();
  r->LimpaLancamentoEntSaiFields();
  // The fields of the line, from the field array (the look-ahead moved only the second reader).
  const TDateTime wDataRegistro = GetDataRegistro(FArrCampos);
  const int wIndOper = Inteiro(wOper, -1), wCodSit = Inteiro(wSit, -1);
  r->FLancarNF = GetLancarNF(wIndOper, wCodSit, true, wDataRegistro);
  // The access key as the line gives it and its digits (those of its mask too).
  const std::string wChaveLinha = Trim(Campo(9)), wDigitos = TiraTodosSinais(wChaveLinha);
  // A key with a letter where the model, the series, the number or the code go (only the issuer's
  // CNPJ may have letters) names no document, and every file of the books carrying it is refused:
  // the document is not imported (its lines see a document that is not imported), told with its line.
  if (r->FLancarNF && wDigitos.size() == static_cast<size_t>(TChaveNFE::cTamanhoChave) &&
      !TChaveNFE::CamposNumericos(wDigitos)) {
    FInconsistencias->Add_Atencao("Chave de acesso inválida na linha " + IntToStr(FLinhaAtual) + ": '" + wDigitos +
                                  "': o documento não foi importado.");
    r->FNotaDuplicada = true;
    r->FIndOper = -1;
    return;
  }
  r->FNotaDuplicada = r->FLancarNF && !wChaveLinha.empty() && GetChaveDuplicada(wChaveLinha);
  // The same document twice in the file: the first C100 block is imported, the repetition told.
  if (r->FLancarNF && !r->FNotaDuplicada) {
    int wLinhaAnterior = 0;
    if (std::array<unsigned long long, 3> wDoc; ChaveDocumentoNumerica(wDigitos, wDoc)) {
      if (const auto [w, wNovo] = FDocumentosDaExecucao.Insere(ChaveExecucao(wDoc), FLinhaAtual); !wNovo) wLinhaAnterior = *w;
    } else {
      const std::string wDocTexto = IntToStr(FCodEmp) + "|" +
                                    (!wDigitos.empty() ? wDigitos
                                                       : wOper + "#" + wModelo + "#" + Trim(Campo(7)) + "#" +
                                                             Trim(Campo(8)) + "#" + Trim(Campo(4)) + "#" + Trim(Campo(10)));
      if (const auto [it, wNovo] = FDocumentosDaExecucaoTexto.emplace(wDocTexto, FLinhaAtual); !wNovo)
        wLinhaAnterior = it->second;
    }
    if (wLinhaAnterior > 0) {
      FInconsistencias->Add_Atencao(
          "Documento não importado: o C100 da linha " + IntToStr(FLinhaAtual) + " repete o da linha " +
          IntToStr(wLinhaAnterior) + " (" + (!wDigitos.empty() ? "chave " + wDigitos : "número " + Trim(Campo(8))) +
          "), que já está lançado na empresa por este arquivo.");
      r->FNotaDuplicada = true;
    }
  }
  if (!r->FLancarNF || r->FNotaDuplicada) {
    // The children see a document that is not imported.
    r->FIndOper = -1;
    return;
  }
  SetParticipanteAtual(Trim(Campo(4)), wModelo);
  FPossuiProdutos = false;
  FOrdemObs = 0;
  FOrdemIC = 0;
  FChaveC190.clear();
  FImportacaoC190Padrao = nullptr;
  FPrimeiroItemDocumento = true;
  FDescontoSemTotalAvisado = false;
  FVlrAbatimentoNT = GetValorCurr(Campo(15));
  r->FCodTer = FCodTerAtu;
  if (r->FCodTer == 0) {
    r->FCodTer = GetEditCodigoValor(FEditCodTerMod2);
    if (r->FCodTer > 0) {
      // The participant's state is its city's (the registry has no state column).
      TTextoSQL q("SELECT T.BDNOMETER, UF.BDSIGLAUF, T.BDCGCTER FROM TTERCEIRO T LEFT JOIN TCIDADE C ON C.BDCODCID = "
                  "T.BDCODCID LEFT JOIN TUF UF ON UF.BDCODUF = C.BDCODUF WHERE T.BDCODTER = ");
      q << r->FCodTer;
      const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
      if (!l.empty()) {
        FNomeTer = l[0][0].AsStringDef();
        FSiglaUFTer = l[0][1].AsStringDef();
        FCGCTerAtu = l[0][2].AsStringDef();
      }
    } else {
      r->FCodTer = -1;
    }
  }
  r->FNumDocIni = r->FNumDocFim = Inteiro(Campo(8), -1);
  r->FModelo = Campo(5);
  r->FEspecie = GetEspecieTabela(Campo(5));
  r->FSerie = Campo(7);
  r->FEmitente = Inteiro(Campo(3), -1);
  r->FCodSitNF = wCodSit;
  r->FIndOper = wIndOper;
  // Extemporaneous documents take the end of the period: incoming "01"; outgoing "01" and "07".
  const bool wSaidaExtemporanea = wOper == "1" && (wSit == "01" || wSit == "07");
  if (wOper == "0" && wSit == "01") r->FDataEntSai = FDataFim;
  else if (!wSaidaExtemporanea) r->FDataEntSai = wDataRegistro;
  else r->FDataEntSai = FDataFim;
  r->FDataEmissao = !Trim(Campo(10)).empty() && !wSaidaExtemporanea ? GetDataFormatada(Trim(Campo(10))) : r->FDataEntSai;
  // A cancelled document without dates: its header takes the date of the last document that counts.
  if (TVerificaoNotasCanceladas::IsCancelada(wCodSit) && Trim(Campo(10)).empty() && Trim(Campo(11)).empty())
    r->FDataEmissao = r->FDataEntSai = TDateTime(-1.0);
  r->FChaveNFE = wChaveLinha.empty() ? std::string() : TChaveNFE::GetMask(wChaveLinha);
  r->FVlrFrete = GetValorCurr(Campo(18));
  PoeParticipanteAtual(*r);
  r->FCONDPGTO = Inteiro(Campo(13), -1);
  if (r->FCONDPGTO == 9) r->FCONDPGTO = 2;
  r->FDescontoNota = GetValorCurr(Campo(14));
  r->FVlrContab = GetValorCurr(Campo(16));
  r->FVlrTotDoc = GetValorCurr(Campo(12));
  r->FVlrOutDespAc = GetValorCurr(Campo(20));
  r->FCodTerLay = Trim(Campo(4));
  if (wOper == "1" && wModelo == "65") r->FVALORNOTA = GetValorCurr(Campo(12));
  // The key of every row of the document (and of the findings about it): the access key's digits,
  // else side, model, series, number and the date as the file writes it.
  r->FChaveSped = !wDigitos.empty() ? "DFE=" + wDigitos
                                    : std::string("NOTA=#") + (wIndOper == 0 ? "ENT" : "SAI") + "#" + r->FModelo + "#" +
                                          r->FSerie + "#" + IntToStr(r->FNumDocIni) + "#" + Campo(10) + "#";
  SetDadosLancamento(true);
  if (FIsServicoC100 || r->FChave <= 0) return;
  TImportacaoC100Padrao* c = wIndOper != 0 ? static_cast<TImportacaoC100Padrao*>(FImportacaoC100Sai.get())
                                           : static_cast<TImportacaoC100Padrao*>(FImportacaoC100Ent.get());
  // The exits' complement rows share their headers' import session.
  if (wIndOper != 0 && FC100SaiDAO && FLancamentoSaidaDAO && FC100SaiDAO->GetSessaoImp() == 0)
    FC100SaiDAO->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  if (c) {
    c->InicializaVariaveis();
    c->SetCodEmpLay(FCodEmp);
    c->SetChaveLay(r->FChave);
    c->SetVLRABANTLay(GetValorCurr(Campo(15)));
    c->SetIndFreteLay(Inteiro(Campo(17), -1));
    c->SetVlrFreteLay(GetValorCurr(Campo(18)));
    c->SetVlrSeguroLay(GetValorCurr(Campo(19)));
    c->SetVlrOutDespLay(GetValorCurr(Campo(20)));
    c->SetVlrTotPISLay(GetValorCurr(Campo(26)));
    c->SetVlrTotCofinsLay(GetValorCurr(Campo(27)));
    c->SetVlrTotPISSTLay(GetValorCurr(Campo(28)));
    c->SetVlrTotCofinsSTLay(GetValorCurr(Campo(29)));
    // The interstate shares are 0 until the document's C101 gives them, as a note without them
    // stores them by its XML.
    c->SetVLR_FCP_UF_DESTLay(0);
    c->SetVLRICMS_UF_DESTLay(0);
    c->SetVLRICMS_UF_REMLay(0);
    c->SetRegistro();
  }
  // Later child lines (the reference month of C177) see the file's date.
  r->FDataEntSai = wDataRegistro;
}

void TImportacaoSpedMGR::SetDadosC101() {
  if (!DocumentoImportado()) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TImportacaoC100Padrao* c = r->FIndOper == 1 ? static_cast<TImportacaoC100Padrao*>(FImportacaoC100Sai.get())
                                              : static_cast<TImportacaoC100Padrao*>(FImportacaoC100Ent.get());
  if (!c) return;
  c->SetCodEmpLay(FCodEmp);
  c->SetChaveLay(r->FChave);
  c->SetVLR_FCP_UF_DESTLay(GetValorExt(Campo(2)));
  c->SetVLRICMS_UF_DESTLay(GetValorExt(Campo(3)));
  c->SetVLRICMS_UF_REMLay(GetValorExt(Campo(4)));
  // A document whose C100 line had nothing to keep has no row yet: the C101 totals make it (the
  // writer still holds the C100 values of the document, none of which counted).
  TOKA_EMP_TC100MGR* d = c->GetDAOC100();
  if (d && d->SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(r->FChave)})) c->SetRegistroC101();
  else c->SetRegistro();
  if (r->FIndOper == 1) FVLRICMS_UF_DESTLay = GetValorCurr(Campo(3));
}

}  // namespace escrita
